/*
 * Plays the autopilot command with scripted keys on a small map and checks both the screen text
 * and the commands left stacked. The fixture lays out the warps and boards the player, and the
 * tests then vary the answer, the energy and what is already waiting in the stack.
 */
#include <gtest/gtest.h>

#include <string>

#include "navigation/course.h"
#include "store/test_record_writer.h"
#include "testing/test_node.h"

namespace navigation {
namespace {

using harness::QuietNode;

// Player 1 in sector 10; the course to 7 is 10 - 12 - 40 - 7. The starting ship pays 1
// a warp, so a course of j jumps is estimated at j + 2.
class AutopilotTest : public ::testing::Test {
 protected:
  AutopilotTest() {
    harness::SetWarps(one.store, 10, {12, 11});
    harness::SetWarps(one.store, 12, {40});
    harness::SetWarps(one.store, 40, {7});
    // Sectors 7 and 11 are dead ends and the warps run one way, which is why a course back to 10
    // cannot be found.
    harness::SetWarps(one.store, 7, {});
    harness::SetWarps(one.store, 11, {});
    one.Board(1, "ZED KOR", 10);
  }
  std::string Autopilot(const std::string& keys) { return one.Run(AutopilotCommand, keys); }
  // Saved to the store as well, because the command loads the player again before it compares
  // energy with the estimate.
  void SetEnergy(store::Comp energy) {
    one.store.player.energy = energy;
    store::RecordWriter(one.store).SaveCurrentPlayer();
  }
  const std::string& Stacked() { return one.io.door.StackedCommands(); }

  // Must stay declared before the node, which is built from it and has to be destroyed first.
  harness::TempGameDir dir;
  QuietNode one{dir, 1};
};

TEST_F(AutopilotTest, ShowsTheCourseAndQueuesOneMovePerJump) {
  const std::string text = Autopilot("7\rY\r");
  EXPECT_NE(text.find("<Autopilot>\n\nAutopilot to what sector number ? 7\n\n"
                      "The path from sector 10 to 7: \n  12 - 40 - 7\n\n"
                      "Course will take 5 energy units. You have 1000 energy unit remaining.\n"
                      "Enter course into autopilot (Y/N) ? Y\n"),
            std::string::npos)
      << text;
  EXPECT_EQ("M;12;M;40;M;7", Stacked());
  EXPECT_EQ(10, one.store.currentSector) << "the autopilot itself never moves";
}

TEST_F(AutopilotTest, ANeighbourCostsThreeMoves) {
  // One jump is estimated at 1 + 2 = 3.
  EXPECT_NE(Autopilot("11\rY\r").find("  11\n\nCourse will take 3 energy units."),
            std::string::npos);
  EXPECT_EQ("M;11", Stacked());
}

TEST_F(AutopilotTest, AnythingButYesQueuesNothing) {
  Autopilot("7\rN\r");
  EXPECT_EQ("", Stacked());
}

TEST_F(AutopilotTest, BadSectorsAndMissingCourses) {
  for (const char* answer : {"0", "2001", "-5", "seven", ""}) {
    SCOPED_TRACE(answer);
    EXPECT_NE(Autopilot(std::string(answer) + "\r").find("Invalid sector number!\n"),
              std::string::npos);
  }
  EXPECT_NE(Autopilot("10\r").find("No solution.\n"), std::string::npos)
      << "no warp leads back to 10";
  EXPECT_EQ("", Stacked());
}

TEST_F(AutopilotTest, EnergyForTheJumpsIsNotEnough) {
  // Four units would pay for the three warps themselves, but the command compares with the
  // estimate of 5.
  SetEnergy(4);  // three jumps, estimated at five
  const std::string text = Autopilot("7\r");
  EXPECT_NE(text.find("You have 4 energy unit remaining.\nNot enough energy left!\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(std::string::npos, text.find("(Y/N)"));
  // Exactly the estimate is enough, as the refusal needs less energy than that.
  SetEnergy(5);
  Autopilot("7\rY\r");
  EXPECT_EQ("M;12;M;40;M;7", Stacked());
}

TEST_F(AutopilotTest, TheCourseGoesAfterCommandsStillWaiting) {
  // Typed on one line: the sector and the answer, then two more commands.
  Autopilot("7;Y;L;Q\r");
  EXPECT_EQ("L;Q;M;12;M;40;M;7", Stacked());
}

TEST_F(AutopilotTest, AFullStackDropsWholeMovesOnly) {
  // A chain from 100 to 128, entered from 10, makes a course of 29 jumps, more than the stack can
  // take.
  for (int s = 100; s < 128; ++s) harness::SetWarps(one.store, s, {s + 1});
  harness::SetWarps(one.store, 10, {100});
  const std::string waiting(100, 'X');
  Autopilot("128;Y;" + waiting + "\r");
  const std::string& stacked = Stacked();
  // 100 waiting characters and 25 moves make 100 + 25 * 6 = 250; a 26th move would reach 256, so
  // the queue ends at sector 124.
  EXPECT_LE(stacked.size(), 255u);
  ASSERT_EQ(0u, stacked.find(waiting + ";M;100;M;101;"));
  // 100 waiting characters leave room for 25 moves of 6 characters.
  EXPECT_TRUE(stacked.ends_with(";M;123;M;124")) << stacked;
}

}  // namespace
}  // namespace navigation
