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

// Picks the moving side's slots out of the fresh drone and ship.
using Sides = std::span<DeviceSlot> (*)(store::DroneRecord&, store::PlayerRecord&);

std::span<DeviceSlot> ShipSlots(store::DroneRecord&, store::PlayerRecord& player) { return player.devices; }
std::span<DeviceSlot> DroneSlots(store::DroneRecord& drone, store::PlayerRecord&) { return drone.devices; }

// Slot n of the source to the first empty slot of the destination, on the drone and the
// ship as they are now: a device destroyed or raided meanwhile is not moved.
void MoveOne(Game& g, DroneWork& work, const MoveTexts& texts, Sides source, Sides destination, int n) {
  const char* refusal = nullptr;
  const bool moved = ChangeDroneAndShip(g, work, [&](store::DroneRecord& drone, store::PlayerRecord& player) {
    DeviceSlot& from = source(drone, player)[static_cast<std::size_t>(n - 1)];
    const std::span<DeviceSlot> to = destination(drone, player);
    const auto empty = std::find_if(to.begin(), to.end(), [](const DeviceSlot& s) { return s.kind == 0; });
    refusal = from.kind == 0 ? texts.emptySource : empty == to.end() ? texts.noRoom : nullptr;
    if (refusal != nullptr) return false;
    *empty = from;
    from = DeviceSlot{};
    return true;
  });
  if (refusal != nullptr) visit::Refuse(g.door, refusal);
  if (!moved) return;
  g.door.SetColor(3);
  g.door.WriteLine("<Done>");
  g.door.SetColor(g.door.DefaultColor());
}

void MoveLoop(Game& g, DroneWork& work, const MoveTexts& texts, std::size_t sourceSize, Sides source,
              Sides destination, const std::function<void()>& list) {
  equipment::NumberedLoop(g, texts.prompt, 3, static_cast<int>(sourceSize), list, [&](int n) {
    if (!work.lost) MoveOne(g, work, texts, source, destination, n);
  });
}

}  // namespace

void DropDeviceOnDrone(Game& g, DroneWork& work) {
  MoveLoop(g, work, kDrop, store::kShipSlots, ShipSlots, DroneSlots, [&] {
    g.store.LoadCurrentPlayer();
    equipment::ShowShipDevices(g, g.store.player);
  });
}

void GetDeviceFromDrone(Game& g, DroneWork& work) {
  MoveLoop(g, work, kGet, store::kColonySlots, DroneSlots, ShipSlots,
           [&] { equipment::ShowDroneDevices(g, ReadDrone(g, work)); });
}

}  // namespace drones
