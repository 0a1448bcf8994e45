// Devices moved whole (kind, class, values, damage) between the ship and the drone.
#include <algorithm>
#include <functional>
#include <span>
#include <string>

#include "doorkit/door.h"
#include "drones/drone_maintenance.h"
#include "equipment/device_listing.h"
#include "equipment/sol_dialogue.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace drones {
namespace {

using store::DeviceSlot;

struct MoveTexts {
  const char* prompt;
  const char* emptySource;
  const char* noRoom;
};

constexpr MoveTexts kDrop = {"Device num to drop, [L] to list, or [Q] to quit ? ", "Drop what ?",
                             "There is no room on the drone!"};
constexpr MoveTexts kGet = {"Device num to get, [L] to list, or [Q] to quit ? ", "Get what ?",
                            "There is no room on your ship!"};

// Slot n of the source to the first empty slot of the destination. The ship is re-read
// first, so `source` and `destination` must refer to the loaded player and the working copy.
void MoveOne(Game& g, DroneWork& work, const MoveTexts& texts, std::span<DeviceSlot> source,
             std::span<DeviceSlot> destination, int n) {
  g.store.LoadCurrentPlayer();
  DeviceSlot& from = source[static_cast<std::size_t>(n - 1)];
  if (from.kind == 0) {
    visit::Refuse(g.door, texts.emptySource);
    return;
  }
  const auto to = std::find_if(destination.begin(), destination.end(),
                               [](const DeviceSlot& s) { return s.kind == 0; });
  if (to == destination.end()) {
    visit::Refuse(g.door, texts.noRoom);
    return;
  }
  g.door.SetColor(3);
  g.door.WriteLine("<Done>");
  g.door.SetColor(g.door.config.defaultColor);
  *to = from;
  from = DeviceSlot{};
  KeepDrone(g, work);
  g.store.SaveCurrentPlayer();
}

void MoveLoop(Game& g, DroneWork& work, const MoveTexts& texts, std::span<DeviceSlot> source,
              std::span<DeviceSlot> destination, const std::function<void()>& list) {
  g.store.LoadCurrentPlayer();
  equipment::NumberedLoop(g, texts.prompt, 3, static_cast<int>(source.size()), list,
                          [&](int n) { MoveOne(g, work, texts, source, destination, n); });
}

}  // namespace

void DropDeviceOnDrone(Game& g, DroneWork& work) {
  store::PlayerRecord& ship = g.store.player;
  MoveLoop(g, work, kDrop, ship.devices, work.drone.devices, [&] {
    g.store.LoadCurrentPlayer();
    equipment::ShowShipDevices(g, ship);
  });
}

void GetDeviceFromDrone(Game& g, DroneWork& work) {
  MoveLoop(g, work, kGet, work.drone.devices, g.store.player.devices,
           [&] { equipment::ShowDroneDevices(g, work.drone); });
}

}  // namespace drones
