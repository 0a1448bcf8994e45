// A whole local visit of the real program on a terminal: a new player, the sector view,
// quitting, and what the visit leaves in the game directory.
#include <gtest/gtest.h>

#include <chrono>

#include "pty_session.h"
#include "testing/temp_game_dir.h"

namespace {

using namespace std::chrono_literals;

// A deadline, not an expected time: a loaded machine running the sanitizer build is slow.
constexpr auto kStep = 30s;

TEST(LocalVisit, NewPlayerSeesSectorOneAndQuits) {
  harness::TempGameDir dir;
  e2e::PtySession game(dir.path().string(), {"/L"});
  ASSERT_TRUE(game.started());

  ASSERT_TRUE(e2e::LogOnNewPlayer(game, "e2e", "tester", kStep, "System: 1"));
  ASSERT_TRUE(game.WaitFor("Warps lead to: ", kStep)) << game.Text();
  ASSERT_TRUE(game.WaitFor("Main command (?=Help) ?", kStep)) << game.Text();
  game.Send("Q\r");
  ASSERT_TRUE(game.WaitFor("are you sure (Y/N) ?", kStep)) << game.Text();
  game.Send("Y\r");
  EXPECT_EQ(0, game.Finish(kStep)) << game.Text();

  const std::string nodes = dir.Read("NODES.VTL");
  ASSERT_EQ(9u * 80u, nodes.size());
  EXPECT_EQ(std::string(80, '\0'), nodes.substr(80, 80));
  EXPECT_EQ(0u, dir.Read("NEWS.VTL").find("E2e Tester Logged on "));
}

TEST(LocalVisit, MaintenanceSwitchOpensTheFilesAndEnds) {
  harness::TempGameDir dir;
  e2e::PtySession game(dir.path().string(), {"/m"});
  ASSERT_TRUE(game.started());
  EXPECT_EQ(0, game.Finish(kStep)) << game.Text();
  EXPECT_TRUE(dir.Exists("SECTORS.VTL"));
  EXPECT_TRUE(dir.Exists("NODES.VTL"));
  EXPECT_FALSE(dir.Exists("NEWS.VTL"));
}

TEST(LocalVisit, BrokenDataFileEndsWithTheErrorReport) {
  harness::TempGameDir dir;
  dir.Write("USERS.VTL", "short");
  e2e::PtySession game(dir.path().string(), {"/M"});
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.WaitFor("USERS.VTL", kStep)) << game.Text();
  EXPECT_NE(0, game.Finish(kStep)) << game.Text();
}

}  // namespace
