#pragma once
// Test-only: Zed Kor (player 1) in sector 10 of a fresh galaxy, Ann Vey (player 2)
// elsewhere, and a hand-made drone in sector 10.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "combat/combat_test_node.h"
#include "store/device_catalog.h"
#include "store/store.h"

namespace drones::testing {

using combat::testing::kHere;
inline constexpr int kZed = 1, kAnn = 2;
inline constexpr int kPhaser = 3, kShield = 4;

class DroneTest : public ::testing::Test {
 protected:
  DroneTest() {
    node.Place(kAnn, "ANN VEY", kHere + 1);
    SetContents(0);
  }

  // Sector 10 holds exactly the flags in `contents` (a drone flag is added by SetDrone).
  void SetContents(std::int16_t contents) { harness::SetContents(node.store, kHere, contents); }
  // A drone of `owner` in sector 10, as deployment leaves it, then changed by `fit`.
  void SetDrone(int owner, int program = 1, store::Comp energy = 0,
                std::initializer_list<store::DeviceSlot> devices = {}) {
    store::DroneRecord drone;
    drone.owner = static_cast<std::int16_t>(owner);
    drone.program = static_cast<std::uint8_t>(program);
    drone.energy = energy;
    std::size_t s = 0;
    for (const store::DeviceSlot& device : devices) drone.devices[s++] = device;
    WriteDrone(drone);
  }
  void WriteDrone(const store::DroneRecord& drone) {
    harness::PlaceDrone(node.store, kHere, drone);
  }
  store::DroneRecord Drone() { return harness::StoredDrone(node.store, kHere); }
  bool DroneHere() { return node.store.SectorHas(kHere, store::kFlagDrone); }

  harness::TempGameDir dir;
  combat::testing::CombatNode node{dir};
};

}  // namespace drones::testing
