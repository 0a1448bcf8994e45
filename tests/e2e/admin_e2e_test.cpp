// The real vantrel-admin beside the real game on a pseudo-terminal: a change the sysop
// makes while the player plays reaches the player's screen, and checking and mending
// leave the playing node alone.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "pty_session.h"
#include "quiet_run.h"
#include "testing/ansi_text.h"
#include "testing/temp_game_dir.h"

namespace {

using namespace std::chrono_literals;

// A deadline, not an expected time: a loaded machine running the sanitizer build is slow.
constexpr auto kStep = 30s;

using e2e::Admin;
using e2e::AdminRun;

using harness::Has;

TEST(AdminWhileNodePlays, ChangesReachThePlayerAndTheNodeIsLeftAlone) {
  harness::TempGameDir dir;
  e2e::PtySession game(dir.path().string(), {"/L"});
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(e2e::LogOnNewPlayer(game, "ada", "lovell", kStep));

  AdminRun r = Admin(dir, "player 1");
  EXPECT_EQ(0, r.code) << r.output;
  EXPECT_TRUE(Has(r.output, "Player 1: Ada Lovell")) << r.output;
  EXPECT_TRUE(Has(r.output, "playing now on node 1")) << r.output;

  r = Admin(dir, "player 1 set money 777");
  ASSERT_EQ(0, r.code) << r.output;
  EXPECT_TRUE(Has(r.output, "money 125000 -> 777")) << r.output;
  game.Send("I\r");
  ASSERT_TRUE(game.WaitFor("Money:", kStep)) << game.Text();
  ASSERT_TRUE(game.WaitFor("777", kStep)) << game.Text();

  // The playing node's presence record is not stale, whatever else check reports.
  r = Admin(dir, "check --repair");
  EXPECT_FALSE(Has(r.output, "node 1: says Ada Lovell is playing, but no game runs")) << r.output;
  EXPECT_EQ(1, dir.Read("NODES.VTL")[80]);
  r = Admin(dir, "player 1 delete --yes");
  EXPECT_EQ(1, r.code);
  EXPECT_TRUE(Has(r.output, "is playing on node 1")) << r.output;

  // The prompt after the info screen may sit where ncurses already drew it.
  game.Send("Q\r");
  ASSERT_TRUE(game.WaitFor("are you sure (Y/N) ?", kStep)) << game.Text();
  game.Send("Y\r");
  EXPECT_EQ(0, game.Finish(kStep)) << game.Text();

  // The game kept the sysop's change, and left nothing to mend.
  r = Admin(dir, "--json player 1");
  EXPECT_TRUE(Has(r.output, "\"credits\":777")) << r.output;
  r = Admin(dir, "check");
  EXPECT_EQ(0, r.code) << r.output;
}

}  // namespace
