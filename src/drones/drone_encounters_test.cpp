// What drones do to a ship entering their sector, landing or docking there.
#include "drones/drone_encounters.h"

#include "drones/drone_test_fixture.h"
#include "navigation/movement.h"

namespace drones {
namespace {

using harness::Has;
using testing::kAnn;
using testing::kHere;
using testing::kZed;

// Flags are numbered from 1, so flag n is bit n - 1: flag 1 would give 1 << 0 = 1.
constexpr std::int16_t kColonyBit = 1 << (store::kFlagColony - 1);
constexpr std::int16_t kPortBit = 1 << (store::kFlagPort - 1);

class DroneEncounterTest : public testing::DroneTest {
 protected:
  // Runs the entry check with `keys` as the typed input and returns the text shown. The verdict
  // goes to `allowed`, which keeps its earlier value if the call ends before the lambda assigns
  // it.
  std::string Enter(const std::string& keys) {
    return node.Try([this](visit::Game& g) { allowed = MayEnterSector(g, kHere); }, keys);
  }
  std::string LandOrDock(bool landing, const std::string& keys) {
    return node.Try([this, landing](visit::Game& g) { allowed = MayLandOrDock(g, kHere, landing); }, keys);
  }
  bool allowed = false;
};

enum class Action { kEnter, kLand, kDock };

struct Case {
  int program;
  std::int16_t contents;
  Action action;
  const char* refusal;  // nullptr: free to go
};

// Each refusal is answered with a retreat.
TEST_F(DroneEncounterTest, WhoIsStoppedByWhat) {
  const char* hostile = "A hostile drone belonging to Ann Vey refuses entry to the sector!\n"
                        "[A]ttack, [S]can, or [R]etreat ? R\n";
  const char* planet = "A guard drone belonging to Ann Vey refuses access to the planet.\n"
                       "[A]ttack, [S]can, [R]etreat ? R\n";
  const char* port = "A guard drone belonging to Ann Vey refuses access to the port.\n"
                     "[A]ttack, [S]can, [R]etreat ? R\n";
  // Program 2 stops entry only. Program 4 stops a landing where the sector has a port or a colony,
  // and program 5 does the same but also stops docking at a port. With contents 0 there is nothing
  // to guard, so even programs 4 and 5 let a landing pass. Programs 0 and 9 lie outside 1 to 5 and
  // stop nobody. Entry past a toll drone has its own test below.
  const Case cases[] = {
      {1, kPortBit, Action::kEnter, nullptr},  {1, kPortBit, Action::kLand, nullptr},
      {1, kPortBit, Action::kDock, nullptr},   {2, kPortBit, Action::kEnter, hostile},
      {2, kPortBit, Action::kLand, nullptr},   {2, kPortBit, Action::kDock, nullptr},
      {3, kPortBit, Action::kLand, nullptr},   {3, kPortBit, Action::kDock, nullptr},
      {4, kPortBit, Action::kEnter, nullptr},  {4, kPortBit, Action::kLand, planet},
      {4, kPortBit, Action::kDock, nullptr},   {4, kColonyBit, Action::kLand, planet},
      {4, 0, Action::kLand, nullptr},          {5, kPortBit, Action::kEnter, nullptr},
      {5, kPortBit, Action::kLand, planet},    {5, kPortBit, Action::kDock, port},
      {5, kColonyBit, Action::kLand, planet},  {5, kColonyBit, Action::kDock, nullptr},
      {5, 0, Action::kLand, nullptr},          {0, kPortBit, Action::kEnter, nullptr},
      {9, kPortBit, Action::kDock, nullptr},
  };
  for (const Case& c : cases) {
    // The contents are set before the drone because SetContents replaces the sector's flags; the
    // other way round it would wipe the drone flag that SetDrone adds.
    SetContents(c.contents);
    SetDrone(kAnn, c.program, 100, {store::MakeDevice(testing::kShield, 1)});
    allowed = false;
    // The retreat is supplied in the free cases too, where the expected text is empty, so a
    // question asked there would fail the comparison.
    const std::string text =
        c.action == Action::kEnter ? Enter("R\r") : LandOrDock(c.action == Action::kLand, "R\r");
    // `c` refers into the array, so the pointer difference is the row number shown on a failure;
    // with a copy of the row it would be meaningless.
    const int at = static_cast<int>(&c - cases);
    EXPECT_EQ(c.refusal == nullptr, allowed) << at;
    EXPECT_EQ(c.refusal == nullptr ? "" : c.refusal, text) << at;
  }
}

// No keys are supplied and the text must stay empty, so the owner may not even be asked. The loop
// starts at 2 because program 1 stops nobody anyway.
TEST_F(DroneEncounterTest, TheOwnerIsNeverStopped) {
  SetContents(kPortBit);
  for (int program = 2; program <= 5; ++program) {
    SetDrone(kZed, program);
    EXPECT_EQ("", Enter(""));
    EXPECT_TRUE(allowed);
    EXPECT_EQ("", LandOrDock(true, ""));
    EXPECT_TRUE(allowed);
    EXPECT_EQ("", LandOrDock(false, ""));
    EXPECT_TRUE(allowed);
  }
}

TEST_F(DroneEncounterTest, NoDroneNoQuestion) {
  EXPECT_EQ("", Enter(""));
  EXPECT_TRUE(allowed);
}

TEST_F(DroneEncounterTest, ScanningAndOtherAnswersAskAgain) {
  SetDrone(kAnn, 2, 100, {store::MakeDevice(testing::kShield, 1)});
  // The small letters work because FaceDrone compares the answer in capitals, while the screen
  // shows it as typed. The unknown word simply brings the prompt back.
  const std::string text = Enter("s\rwhat\rr\r");
  EXPECT_TRUE(Has(text, "[A]ttack, [S]can, or [R]etreat ? s\n<Drone Scan>\n\n"
                        "Torpedoes: 0\n   Energy: 100\n  Program: Hostile\n"))
      << text;
  EXPECT_TRUE(Has(text, "\n\n[A]ttack, [S]can, or [R]etreat ? what\n"
                        "[A]ttack, [S]can, or [R]etreat ? r\n"))
      << text;
  EXPECT_FALSE(allowed);
}

TEST_F(DroneEncounterTest, DestroyingTheDroneLetsTheShipThrough) {
  SetDrone(kAnn, 2);
  Enter("A\rY\r");
  EXPECT_TRUE(allowed);
  EXPECT_FALSE(DroneHere());
  // Program 5 stops docking only where there is a port, so the second half needs the port flag
  // before its drone is placed.
  SetContents(kPortBit);
  SetDrone(kAnn, 5);
  LandOrDock(false, "A\rN\r");
  EXPECT_FALSE(allowed) << "declined to finish it off";
  EXPECT_TRUE(DroneHere());
}

TEST_F(DroneEncounterTest, ADroneThatSurvivesKeepsTheShipOut) {
  // With 1000 energy and a shield the drone outlasts the attack. `allowed` starts out false, so
  // the check of the news is what shows that an attack really took place.
  SetDrone(kAnn, 2, 1000, {store::MakeDevice(testing::kShield, 1)});
  Enter("A\r\r");
  EXPECT_FALSE(allowed);
  EXPECT_TRUE(DroneHere());
  EXPECT_TRUE(Has(node.News(), "attacked a drone belonging to Ann Vey"));
}

struct TollCase {
  store::Comp toll, credits;
  bool pays;
};

TEST_F(DroneEncounterTest, TollsArePaidToTheOwner) {
  // The rows sit on the limit: 500 credits just cover a toll of 500 and leave 0, while 499 do not.
  // A toll of 0 is payable with an empty purse.
  const TollCase cases[] = {{500, 500, true}, {500, 2000, true}, {0, 0, true}, {500, 499, false}};
  for (const TollCase& c : cases) {
    store::DroneRecord drone;
    drone.owner = kAnn;
    drone.program = 3;
    drone.tollFee = c.toll;
    WriteDrone(drone);
    node.Refit([&](store::PlayerRecord& rec) { rec.credits = c.credits; });
    // The owner's balance grows from row to row, so each row compares with the balance just before
    // it.
    const store::Comp ownerBefore = node.Player(kAnn).credits;
    // A payment that fails leads back to the prompt, so the refused row needs an R after its P to
    // end the standoff.
    const std::string text = Enter(c.pays ? "p\r" : "P\rR\r");
    const std::string toll = std::to_string(c.toll);
    EXPECT_TRUE(Has(text, "A toll drone belongint to Ann Vey is charging a toll of " + toll +
                              " credits!\n[A]ttack, [S]can, [R]etreat, or [P]ay ? "))
        << text;
    EXPECT_EQ(c.pays, allowed) << c.credits;
    if (c.pays) {
      EXPECT_EQ(c.credits - c.toll, node.Player(kZed).credits);
      EXPECT_EQ(ownerBefore + c.toll, node.Player(kAnn).credits);
      EXPECT_EQ("Your toll drone in sector 10 collected " + toll + " credits from Zed Kor",
                node.PersonalNews(kAnn).back());
    } else {
      EXPECT_TRUE(Has(text, "? P\nYou don't have the cash!\n[A]ttack, [S]can, [R]etreat, or [P]ay ? R\n"))
          << text;
      EXPECT_EQ(c.credits, node.Player(kZed).credits);
      EXPECT_EQ(ownerBefore, node.Player(kAnn).credits);
    }
  }
  // The three paying rows leave one message each, the toll of 0 included; the refused payment
  // leaves none.
  EXPECT_EQ(3u, node.PersonalNews(kAnn).size());
}

// Through the move command: a retreat leaves the ship where it was, a kill lets it in.
TEST_F(DroneEncounterTest, TheMoveWaitsForTheDrone) {
  harness::SetWarps(node.store, kHere + 1, {kHere});
  harness::SetWarps(node.store, kHere, {kHere + 1});
  node.store.currentSector = kHere + 1;
  node.store.SaveCurrentSector();
  SetDrone(kAnn, 2);
  node.Try(navigation::MoveCommand, "10\rR\r");
  EXPECT_EQ(kHere + 1, node.store.currentSector);
  // The retreat left both the ship in sector 11 and the drone in place, so the same move can be
  // tried again, this time with an attack.
  node.Try(navigation::MoveCommand, "10\rA\rY\r");
  EXPECT_EQ(kHere, node.store.currentSector);
}

}  // namespace
}  // namespace drones
