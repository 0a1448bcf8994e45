// Ship figures from devices.
#include "visit/ship_stats.h"

#include <gtest/gtest.h>

#include "store/device_catalog.h"
#include "store/galaxy.h"

namespace {

using store::MakeDevice;

// The tests lean on the slot layout this ship comes with: engines in slot 0, a class 1 phaser bank
// in slot 2 and a cargo hold in slot 4.
store::PlayerRecord NewShip() {
  store::PlayerRecord rec;
  store::FitStartingShip(rec);
  return rec;
}

TEST(ShipStats, NewShipWeighs1299AndPaysOnePerMove) {
  const store::PlayerRecord ship = NewShip();
  EXPECT_EQ(1299, visit::ShipWeight(ship));
  EXPECT_EQ(1, visit::MoveCost(ship));
  EXPECT_EQ(75, visit::EmptyHolds(ship));
  EXPECT_EQ(250, visit::DeviceCapability(ship.devices, visit::kCodeBlast, store::kPlaceShip));
}

TEST(ShipStats, ClassScalesWeightAndEmptySlotsCountForNothing) {
  store::PlayerRecord ship = NewShip();
  // Weight and blast both scale with the class. The bank weighs 75 tons at class 1, so class 4
  // adds 3 * 75 = 225 tons, and its blast goes from 250 to 4 * 250 = 1000.
  ship.devices[2] = store::MakeDevice(3, 4);  // Phaser Bank class 4 in place of class 1
  EXPECT_EQ(1299 + 225, visit::ShipWeight(ship));
  EXPECT_EQ(1000, visit::DeviceCapability(ship.devices, visit::kCodeBlast, store::kPlaceShip));
  store::DeviceSlot ghost;  // kind 0 with leftover values
  ghost.values = {999, 999, 999, 999, 999, 999};
  ghost.deviceClass = 9;
  ship.devices[10] = ghost;
  EXPECT_EQ(1299 + 225, visit::ShipWeight(ship));
  EXPECT_EQ(1000, visit::DeviceCapability(ship.devices, visit::kCodeBlast, store::kPlaceShip));
}

TEST(ShipStats, DisabledEnginesStillDivideTheWeight) {
  store::PlayerRecord ship = NewShip();
  ship.devices[0].disabled = 1;
  EXPECT_EQ(1, visit::MoveCost(ship));
  EXPECT_EQ(0, visit::DeviceCapability(ship.devices, visit::kCodeThrust, store::kPlaceShip));
  // With no engine left the total thrust is zero, and the cost comes out as 0 instead of a
  // division by zero.
  ship.devices[0] = store::DeviceSlot{};
  EXPECT_EQ(0, visit::MoveCost(ship));
  // Heavy cargo: 1299 - 375 + 2700 = 3624 tons over 2000 thrust of a second engine.
  ship.devices[8] = store::MakeDevice(1, 1);
  ship.devices[4].values[0] = 2700;
  ship.devices[4].values[1] = 2700;
  EXPECT_EQ(2, visit::MoveCost(ship));
}

TEST(ShipStats, MoveCostRoundsHalfToEven) {
  store::PlayerRecord ship;
  ship.devices[0] = store::MakeDevice(1, 1);       // 650 + 375 = 1025 tons
  // values[0] of an engine is its thrust. Changing it leaves the weight at 1025 tons, so the
  // quotient can be put exactly on a half, where rounding half up would give 3.
  ship.devices[0].values[0] = 410;          // 1025 / 410 = 2.5
  EXPECT_EQ(2, visit::MoveCost(ship));
  ship.devices[0].values[0] = 293;          // 3.498..
  EXPECT_EQ(3, visit::MoveCost(ship));
}

TEST(ShipStats, CargoLoadsAndUnloadsInSlotOrder) {
  store::PlayerRecord ship = NewShip();
  ship.devices[7] = store::MakeDevice(5, 1);  // a second hold
  ship.devices[4].disabled = 1;        // the first one is broken
  // Loading ignores the disabled flag: the broken hold takes 75 units first and the remaining 25
  // go to slot 7. EmptyHolds also counts both holds, 150 - 100 = 50, while CargoCarried sees just
  // the 25.
  visit::LoadCargo(ship, 100, 2);
  EXPECT_EQ(75, ship.devices[4].values[2]);
  EXPECT_EQ(25, ship.devices[7].values[2]);
  EXPECT_EQ(50, visit::EmptyHolds(ship));
  EXPECT_EQ(25, visit::CargoCarried(ship, 2));  // only working holds count
  EXPECT_EQ(1299 + 30 + 100, visit::ShipWeight(ship));
  visit::LoadCargo(ship, 500, 4);  // what does not fit is dropped
  EXPECT_EQ(0, visit::EmptyHolds(ship));
  EXPECT_EQ(50, ship.devices[7].values[4]);
  // The first hold gives up its 75 units and the second the missing 5, which leaves 20 there.
  visit::UnloadCargo(ship, 80, 2);
  EXPECT_EQ(0, ship.devices[4].values[2]);
  EXPECT_EQ(20, ship.devices[7].values[2]);
  visit::UnloadCargo(ship, 1000, 2);
  EXPECT_EQ(0, ship.devices[7].values[2]);
  visit::LoadCargo(ship, 5, 9);  // no such commodity
  // Of 150 holds, 50 still carry commodity 4, so 100 empty ones show that commodity 9 was ignored.
  EXPECT_EQ(100, visit::EmptyHolds(ship));
}

TEST(ShipStats, HugeValuesSaturateInsteadOfOverflowing) {
  store::PlayerRecord ship = NewShip();
  ship.devices[2].values[0] = INT64_MAX;
  // Two banks at the maximum are needed, since one alone would fit without saturating.
  ship.devices[8] = ship.devices[2];
  EXPECT_EQ(INT64_MAX, visit::DeviceCapability(ship.devices, visit::kCodeBlast, store::kPlaceShip));
}

}  // namespace
