// Devices moved whole (kind, class, values, damage) between the ship and the drone.
#include <functional>

#include "doorkit/door.h"
#include "drones/drone_maintenance.h"
#include "equipment/device_listing.h"
#include "store/store.h"
#include "visit/device_moves.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace drones {
namespace {

constexpr visit::DeviceMove kDrop = visit::DropOnto("There is no room on the drone!");

// The move on the drone and the ship as they are now: a device destroyed or raided
// meanwhile is not moved.
void MoveOne(visit::Game& g, DroneWork& work, const visit::DeviceMove& move, int n) {
  const char* refusal = nullptr;
  const bool moved =
      ChangeDroneAndShip(g, work, [&](store::DroneRecord& drone, store::PlayerRecord& player) {
        refusal = visit::MoveDevice(move, drone.devices, player.devices, n);
        return refusal == nullptr;
      });
  if (refusal != nullptr) visit::Refuse(g.door, refusal);
  if (!moved) return;
  g.door.SetColor(3);
  g.door.WriteLine("<Done>");
  g.door.SetColor(g.door.DefaultColor());
}

void MoveLoop(visit::Game& g, DroneWork& work, const visit::DeviceMove& move,
              const std::function<void()>& list) {
  visit::NumberedLoop(g, move.prompt, 3, move.sourceSlots, list, [&](int n) {
    if (!work.lost) MoveOne(g, work, move, n);
  });
}

}  // namespace

void DropDeviceOnDrone(visit::Game& g, DroneWork& work) {
  MoveLoop(g, work, kDrop, [&] {
    g.store.LoadCurrentPlayer();
    equipment::ShowShipDevices(g, g.store.player);
  });
}

void GetDeviceFromDrone(visit::Game& g, DroneWork& work) {
  MoveLoop(g, work, visit::kGetDevice, [&] { equipment::ShowDroneDevices(g, ReadDrone(g, work)); });
}

}  // namespace drones
