// "D": buying a drone, one's own drone, somebody else's.
#include "drones/drone_commands.h"

#include <filesystem>

#include "drones/drone_test_fixture.h"

namespace drones {
namespace {

using harness::Has;
using testing::kAnn;
using testing::kZed;

// Command feeds the keys to DroneCommand and returns the text shown, typed answers included. The
// player at the node is kZed, whose credits SetCredits replaces.
class DroneCommandTest : public testing::DroneTest {
 protected:
  std::string Command(const std::string& keys) { return node.Try(DroneCommand, keys); }
  void SetCredits(store::Comp credits) {
    node.Refit([&](store::PlayerRecord& rec) { rec.credits = credits; });
  }
};

// One credit below the price. No keys are supplied because the refusal comes before any question.
TEST_F(DroneCommandTest, TooLittleMoneyIsRefusedWithThePrice) {
  SetCredits(24999);
  EXPECT_EQ("<Drone Stuff>\n\nDrones cost 25000 credits. You don't have enough!\n", Command(""));
  EXPECT_FALSE(DroneHere());
  EXPECT_EQ(24999, node.Player(kZed).credits);
}

// The word "yes" typed in full is not taken as a yes; the other tests buy with a single y or Y.
TEST_F(DroneCommandTest, AnythingButYesBuysNothing) {
  SetCredits(30000);
  EXPECT_EQ("<Drone Stuff>\n\nDrones cost 25000 credits. Deploy one (Y/N) ? yes\n",
            Command("yes\r"));
  EXPECT_FALSE(DroneHere());
  EXPECT_EQ(30000, node.Player(kZed).credits);
}

// The price is compared with "less than", so a balance equal to it is enough and ends at 0. Buying
// leads straight into maintenance, which is why a second answer, q, is needed to get out.
TEST_F(DroneCommandTest, ExactlyThePriceDeploysAnEmptyDefensiveDrone) {
  SetCredits(25000);
  const std::string text = Command("y\rq\r");
  EXPECT_TRUE(Has(text, "Drones cost 25000 credits. Deploy one (Y/N) ? y\n"
                        "Torpedoes: 0\n   Energy: 0\n  Program: Defensive\n\n"))
      << text;
  EXPECT_TRUE(Has(text, "Drone maint command (?=Help) ? q\n<Quit Drone>\n"
                        "Warning: You have not left any energy to operate drone!\n"
                        "Warning: Drone is defenseless and open to attack!\n"))
      << text;
  EXPECT_EQ(0, node.Player(kZed).credits);
  EXPECT_TRUE(DroneHere());
  const store::DroneRecord drone = Drone();
  EXPECT_EQ(kZed, drone.owner);
  EXPECT_EQ(1, drone.program);
  EXPECT_EQ(0, drone.energy);
  EXPECT_EQ(0, drone.devices[0].kind);
}

TEST_F(DroneCommandTest, AnotherNodeSeesTheNewDrone) {
  SetCredits(25000);
  combat::testing::CombatNode two{dir, 2, 3, "BOB RUE"};
  two.store.RefreshSector(testing::kHere);  // node 2's copy is fresh: only then is it told
  // Removed beforehand, so that finding the file after the purchase proves the purchase wrote it.
  std::filesystem::remove(dir.File("SMCHG2.VTL"));
  Command("Y\rQ\r");
  EXPECT_TRUE(dir.Exists("SMCHG2.VTL"));
  // Node 2 last read the sector before the purchase; its next refresh after the tick has to bring
  // in the drone flag.
  two.Tick();
  two.store.RefreshSector(testing::kHere);
  EXPECT_TRUE(two.store.SectorHas(testing::kHere, store::kFlagDrone));
}

// The credits would pay for another drone, so the missing price line and the unchanged balance
// show that the buying branch was not entered.
TEST_F(DroneCommandTest, OwnDroneGoesStraightToMaintenance) {
  SetCredits(100000);
  SetDrone(kZed, 1, 10);
  const std::string text = Command("Q\r");
  EXPECT_FALSE(Has(text, "Drones cost")) << text;
  EXPECT_TRUE(Has(text, "<Drone Stuff>\n\nTorpedoes: 0\n   Energy: 10\n")) << text;
  EXPECT_EQ(100000, node.Player(kZed).credits);
}

// The question comes back after x, which is no choice, and after S, which only shows the drone; r
// leaves. The command then returns normally with the drone still in place.
TEST_F(DroneCommandTest, SomebodyElsesDroneCanBeScannedAndLeftAlone) {
  SetDrone(kAnn, 3, 70);
  const std::string text = Command("x\rS\rr\r");
  EXPECT_TRUE(Has(text, "<Drone Stuff>\n\nThis drone does not belong to you.\n"
                        "[A]ttack, [S]can, or [R]etreat ? x\n"
                        "[A]ttack, [S]can, or [R]etreat ? S\n<Drone Scan>\n\n"
                        "Torpedoes: 0\n   Energy: 70\n  Program: Charge Toll\n     Toll: 0 credits\n"))
      << text;
  EXPECT_TRUE(Has(text, "\n\n[A]ttack, [S]can, or [R]etreat ? r\n")) << text;
  EXPECT_EQ(node.last, harness::TestNode::End::kReturned);
  EXPECT_TRUE(DroneHere());
}

// A drone without defence needs just the attack choice and one confirmation, and is gone from the
// sector afterwards.
TEST_F(DroneCommandTest, AttackingADefenselessDroneWastesIt) {
  SetDrone(kAnn);
  EXPECT_TRUE(Has(Command("A\rY\r"), "Drone is defenseless. Waste it (Y/N) ? Y\nDrone destroyed.\n"));
  EXPECT_FALSE(DroneHere());
}

}  // namespace
}  // namespace drones
