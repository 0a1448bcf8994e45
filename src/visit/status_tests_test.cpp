// Defence, cloak and visibility predicates.
#include "visit/status_tests.h"

#include <gtest/gtest.h>

#include "store/device_catalog.h"
#include "store/random.h"

namespace {

using store::MakeDevice;

// These are device kinds for MakeDevice, not function codes, and the two numberings differ: a
// phaser is kind 3 but its blast has code 2, while sensors are kind 2 with code 3.
constexpr int kPhaser = 3, kSensors = 2, kShield = 4, kCloak = 10, kArmor = 11, kTube = 12,
              kPlanetaryDefense = 13, kEngines = 1;

TEST(StatusTests, ShipDefences) {
  struct Case {
    const char* what;
    int kind;
    bool disabled;
    store::Comp energy, torpedoes;
    store::Comp armorLeft;  // for Armor
    bool defenseless;
  };
  const Case cases[] = {
      {"phaser with energy", kPhaser, false, 10, 0, 0, false},
      {"phaser without energy", kPhaser, false, 0, 0, 0, true},
      {"disabled phaser with energy", kPhaser, true, 1500, 0, 0, true},
      {"shield with energy", kShield, false, 1, 0, 0, false},
      {"armor left", kArmor, false, 0, 0, 1, false},
      {"armor worn out", kArmor, false, 0, 0, 0, true},
      {"tube with torpedoes", kTube, false, 0, 3, 0, false},
      {"tube without torpedoes", kTube, false, 0, 0, 0, true},
      {"planetary defense on a ship", kPlanetaryDefense, false, 100, 100, 0, true},
      {"engines only", kEngines, false, 100, 100, 0, true},
  };
  for (const Case& c : cases) {
    store::PlayerRecord ship;
    ship.devices[4] = store::MakeDevice(c.kind, 1);
    ship.devices[4].disabled = c.disabled ? 1 : 0;
    // Fresh armor comes with strength left, so the worn-out case has to set values[1], the
    // remaining strength, to 0 itself.
    if (c.kind == kArmor) ship.devices[4].values[1] = c.armorLeft;
    ship.energy = c.energy;
    ship.torpedoes = c.torpedoes;
    EXPECT_EQ(c.defenseless, visit::IsDefenseless(ship)) << c.what;
    // Each case has one device fitted, and even a disabled one keeps the ship from being crippled.
    EXPECT_FALSE(visit::IsCrippled(ship)) << c.what;
  }
  EXPECT_TRUE(visit::IsCrippled(store::PlayerRecord{}));
}

TEST(StatusTests, ColonyUsesItsEnergyStockAndPlanetDevices) {
  store::ColonyRecord colony;
  colony.devices[0] = store::MakeDevice(kPlanetaryDefense, 1);
  // The colony has no energy yet, so a working planetary defense does not protect it. One unit in
  // stock[3] is enough to change that.
  EXPECT_TRUE(visit::IsColonyDefenseless(colony));
  colony.stock[3] = 1;
  EXPECT_FALSE(visit::IsColonyDefenseless(colony));
  // Energy goes back to zero so that the screens alone must make the difference through their
  // remaining strength.
  colony.stock[3] = 0;
  colony.devices[1] = store::MakeDevice(17, 1);  // Planet Screens: remaining strength 5000
  EXPECT_FALSE(visit::IsColonyDefenseless(colony));
  store::DroneRecord drone;
  drone.devices[0] = store::MakeDevice(kArmor, 1);
  EXPECT_FALSE(visit::IsDroneDefenseless(drone));
}

TEST(StatusTests, CloakSumsCapAt95) {
  struct Case {
    std::vector<int> classes;
    int cloak;
  };
  // A cloak is worth 10 per class. Classes 5, 4 and 0 give 50 + 40 + 10 = 100, which is cut to 95.
  const Case cases[] = {{{}, 0}, {{3}, 30}, {{5, 4, 0}, 95}, {{10, 2}, 95}, {{9, 3}, 95}};
  for (const Case& c : cases) {
    store::DroneRecord drone;
    store::ColonyRecord colony;
    for (std::size_t i = 0; i < c.classes.size(); ++i) {
      // Class 0 counts as 1 for the value; the sum still counts every slot.
      drone.devices[i] = store::MakeDevice(kCloak, c.classes[i]);
      drone.devices[i].disabled = 1;  // not tested for cloaks
      colony.devices[i] = drone.devices[i];
    }
    EXPECT_EQ(c.cloak, visit::DroneCloak(drone));
    EXPECT_EQ(c.cloak, visit::ColonyCloak(colony));
  }
  // Checks both sides of the limit: 90 + 5 = 95 stays as it is, and 90 + 6 = 96 is cut to 95.
  store::DroneRecord exact;
  exact.devices[0] = store::MakeDevice(kCloak, 9);
  exact.devices[3] = store::MakeDevice(kCloak, 1);
  exact.devices[3].values[0] = 5;
  EXPECT_EQ(95, visit::DroneCloak(exact));
  exact.devices[3].values[0] = 6;
  EXPECT_EQ(95, visit::DroneCloak(exact));
}

// Counts how often the viewer sees the drone in 2000 looks. Five class 10 cloaks sum to 500, far
// above the cap, so the cloak is 95 unless sensors cancel it. A sensorClass of 0 leaves the ship
// without sensors.
int TimesSeen(int sensorClass, bool ownSector, int owner, int viewer) {
  store::DroneRecord drone;
  drone.owner = static_cast<std::int16_t>(owner);
  for (int i = 0; i < 5; ++i) drone.devices[static_cast<std::size_t>(i)] = store::MakeDevice(kCloak, 10);
  store::PlayerRecord ship;
  if (sensorClass > 0) ship.devices[1] = store::MakeDevice(kSensors, sensorClass);
  // The fixed seed makes the counts the same on each run, so the range checks cannot fail by
  // chance.
  store::Random random(42);
  int seen = 0;
  for (int i = 0; i < 2000; ++i) seen += visit::DroneVisible(drone, viewer, ship, ownSector, random);
  return seen;
}

TEST(StatusTests, VisibilityOfACloakedDrone) {
  EXPECT_EQ(2000, TimesSeen(1, true, 5, 5));    // the owner
  EXPECT_EQ(2000, TimesSeen(3, true, 5, 6));    // strong sensors
  EXPECT_EQ(2000, TimesSeen(2, false, 5, 6));   // a neighbouring sector
  // Class 2 sensors cancel the cloak from a neighbouring sector but not in the viewer's own. The
  // expected count is 5% of 2000 = 100, and the bounds leave wide room around it.
  const int ownSector = TimesSeen(2, true, 5, 6);
  EXPECT_GT(ownSector, 50);  // about one time in twenty
  EXPECT_LT(ownSector, 160);
  // Class 1 sensors do not help even from a neighbouring sector, so the same range applies.
  const int weak = TimesSeen(1, false, 5, 6);
  EXPECT_GT(weak, 50);
  EXPECT_LT(weak, 160);
}

TEST(StatusTests, UncloakedColonyIsAlwaysSeen) {
  store::ColonyRecord colony;
  colony.owner = 9;
  store::Random random(7);
  // Viewer 1 is not the owner and has no sensors, so the result rests on the roll alone: the
  // lowest roll, 1, still beats a cloak of 0.
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(visit::ColonyVisible(colony, 1, store::PlayerRecord{}, true, random));
}

}  // namespace
