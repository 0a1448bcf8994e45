// Attacks on a sector's drone, its return fire and its removal.
#include <gtest/gtest.h>

#include "combat/attack_commands.h"
#include "combat/combat_test_node.h"

namespace combat {
namespace {

using harness::Has;
using store::MakeDevice;
using store::DroneRecord;
using testing::CombatNode;
using testing::kHere;

// Plays whole attacks on a drone from scripted key input, then checks the text the caller saw, the
// stored records and the news. Player 1, Zed Kor, sits in sector 10, and player 2, Ann Vey, has a
// record so that she can own the drone. A test places the drone with SetDrone, runs Attack and
// reads the result back from the store.
constexpr int kPhaser = 3, kShield = 4;

class AttackDroneTest : public ::testing::Test {
 protected:
  AttackDroneTest() { node.Place(2, "ANN VEY", 0); }

  // Ann Vey's drone in this sector.
  void SetDrone(store::Comp energy, std::initializer_list<store::DeviceSlot> devices) {
    DroneRecord drone;
    drone.owner = 2;
    drone.energy = energy;
    std::size_t s = 0;
    // Devices fill the slots from 0 upward and the rest stay empty, so the list must not be longer
    // than the record's device array.
    for (const store::DeviceSlot& device : devices) drone.devices[s++] = device;
    harness::PlaceDrone(node.store, kHere, drone);
  }
  DroneRecord Drone() {
    DroneRecord drone;
    node.store.ReadDrone(kHere, drone);
    return drone;
  }
  bool DroneHere() { return node.store.SectorHas(kHere, store::kFlagDrone); }
  std::string Attack(const std::string& keys) {
    return node.Try([](visit::Game& g) { AttackDrone(g, kHere); }, keys);
  }

  // Declared before node, which is built from this directory and keeps a reference to it.
  harness::TempGameDir dir;
  CombatNode node{dir};
};

// The other node hears of the removal through the sector signal.
TEST_F(AttackDroneTest, ADefenselessDroneIsWastedOnlyOnYes) {
  // A phaser with no energy behind it cannot fire, so this drone counts as defenseless although it
  // carries a device.
  SetDrone(0, {MakeDevice(kPhaser, 1)});
  CombatNode two{dir, 2, 3, "BOB RUE"};
  EXPECT_EQ("Drone is defenseless. Waste it (Y/N) ? N\n", Attack("N\r"));
  EXPECT_TRUE(DroneHere());
  EXPECT_EQ(2, Drone().owner);
  EXPECT_EQ("Drone is defenseless. Waste it (Y/N) ? Y\nDrone destroyed.\n", Attack("Y\r"));
  EXPECT_FALSE(DroneHere());
  EXPECT_EQ(0, Drone().owner);
  EXPECT_EQ(0, Drone().devices[0].kind);
  // Node two has to take in the signal and refresh the sector before its own view of the drone
  // flag is worth checking.
  two.Tick();
  two.store.RefreshSector(kHere);
  EXPECT_FALSE(two.store.SectorHas(kHere, store::kFlagDrone));
  EXPECT_EQ("    Zed Kor mercilessly destroyed a drone belonging to Ann Vey\r\n", node.News());
  EXPECT_EQ(std::vector<std::string>{"Zed Kor wasted your drone in sector 10"},
            node.PersonalNews(2));
}

TEST_F(AttackDroneTest, AnArmedDroneFiresBackAndStays) {
  SetDrone(1000, {MakeDevice(kPhaser, 1), MakeDevice(kShield, 1)});
  EXPECT_TRUE(Has(Attack("\r"),
                  "Enemy shields deflect 250 units. 0 units penetrate.\n"
                  "Your attack is completely deflected!\n\nDrone is retaliating!\n\n"
                  "Your shields deflect 250 units. 0 units penetrate.\n"));
  EXPECT_TRUE(DroneHere());
  // The shield takes 250 of the drone's 1000, then its phaser fires 250 of the remaining 750.
  EXPECT_EQ(500, Drone().energy);
  EXPECT_EQ(500, node.Player(1).energy);
  EXPECT_EQ("    Zed Kor attacked a drone belonging to Ann Vey\r\n", node.News());
  EXPECT_EQ(std::vector<std::string>{"Zed Kor attacked yuor drone in sector 10"},
            node.PersonalNews(2));
}

TEST_F(AttackDroneTest, AnAbortedAttackChangesNothing) {
  SetDrone(1000, {MakeDevice(kPhaser, 1)});
  EXPECT_TRUE(Has(Attack("0\r"), "<Abort>\n"));
  EXPECT_TRUE(Has(Attack("9999\r"), "You cannot fire that much!\n"));
  EXPECT_EQ(1000, Drone().energy);
  EXPECT_EQ("", node.News());
}

TEST_F(AttackDroneTest, ADroneLeftDefenselessIsDestroyedWithoutAFurtherQuestion) {
  // The shield could deflect 250 units, but 100 energy limits it to 100. The other 150 cost one
  // class, which destroys the class 1 shield.
  SetDrone(100, {MakeDevice(kShield, 1)});
  const std::string text = Attack("\r");
  EXPECT_TRUE(Has(text, "Enemy shields deflect 100 units. 150 units penetrate.\n"
                        "The enemy's Shield is destroyed!\nDrone was destroyed!\n"))
      << text;
  EXPECT_FALSE(Has(text, "Waste it"));
  EXPECT_FALSE(DroneHere());
  EXPECT_EQ(
      "    Zed Kor attacked a drone belonging to Ann Vey\r\n"
      "    Zed Kor obliterated a drone belonging to Ann Vey\r\n",
      node.News());
}

TEST_F(AttackDroneTest, ADroneThatStripsTheAttackerStays) {
  // Firing the default 250 uses up the energy aboard, so nothing is left to power a shield against
  // the return fire.
  node.Refit([](store::PlayerRecord& rec) { rec.energy = 250; });
  SetDrone(5000, {MakeDevice(kPhaser, 10), MakeDevice(kShield, 1)});
  EXPECT_TRUE(Has(Attack("\r"),
                  "Your ship is defenseless! The enemy destroys your ship in retaliation!\n"));
  EXPECT_TRUE(node.game.quitRequested);
  EXPECT_EQ(0, node.Player(1).shipFlags);
  EXPECT_TRUE(DroneHere());
  // 250 went into deflecting the volley and 2500 into the class 10 phaser's answer.
  EXPECT_EQ(5000 - 250 - 2500, Drone().energy);
}

}  // namespace
}  // namespace combat
