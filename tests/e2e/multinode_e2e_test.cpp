// Two copies of the real program on one game directory, nodes 1 and 2, each local on its
// own pseudo-terminal: one player flies into the other's sector, they talk and list the
// nodes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "pty_session.h"
#include "testing/temp_game_dir.h"

namespace {

using namespace std::chrono_literals;

// A deadline, not an expected time: a loaded machine running the sanitizer build is slow.
constexpr auto kStep = 30s;
// A message sent by one node shows on the other at its next poll, once a second; the
// deadline leaves room for a loaded machine (the test is not a timing measurement).
constexpr auto kDelivery = 15s;

// A new player on `node` logs on under the BBS name and reaches the main prompt.
void LogOn(e2e::PtySession& game, const std::string& first, const std::string& last) {
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(e2e::LogOnNewPlayer(game, first, last, kStep));
}

// Sector 1's first warp, read from the map file: the sysop console draws through
// ncurses, whose screen updates need not repeat text already on the screen.
int FirstWarpOfSectorOne(const harness::TempGameDir& dir) {
  const std::string sectors = dir.Read("SECTORS.VTL");
  constexpr std::size_t kRecord = 18;
  if (sectors.size() < 2 * kRecord) return 0;
  return static_cast<unsigned char>(sectors[kRecord]) |
         static_cast<unsigned char>(sectors[kRecord + 1]) << 8;
}

// Opens the Move dialogue and answers it with `sector`.
void MoveTo(e2e::PtySession& game, int sector) {
  game.Send("M\r");
  ASSERT_TRUE(game.WaitFor("Move to what sector ? ", kStep)) << game.Text();
  game.Send(std::to_string(sector) + "\r");
}

void Quit(e2e::PtySession& game) {
  game.Send("Q\r");
  ASSERT_TRUE(game.WaitFor("are you sure (Y/N) ?", kStep)) << game.Text();
  game.Send("Y\r");
  EXPECT_EQ(0, game.Finish(kStep)) << game.Text();
}

TEST(Multinode, ArrivalSayAndListReachTheOtherNode) {
  harness::TempGameDir dir;
  e2e::PtySession one(dir.path().string(), {"1", "/L"});
  LogOn(one, "alma", "one");
  e2e::PtySession two(dir.path().string(), {"2", "/L"});
  LogOn(two, "bert", "two");

  // Node 1 moves to a neighbour of sector 1, where both started. Positions are polled
  // at most once a clock second, so node 1 is given the time a player would take to see
  // that node 2 has arrived.
  std::this_thread::sleep_for(1100ms);
  const int neighbour = FirstWarpOfSectorOne(dir);
  ASSERT_GT(neighbour, 0);
  MoveTo(one, neighbour);
  ASSERT_TRUE(one.WaitFor("Main command (?=Help) ?", kStep)) << one.Text();
  ASSERT_TRUE(two.WaitFor("Alma One has just left the sector.", kDelivery + kStep))
      << two.Text();

  MoveTo(two, neighbour);
  EXPECT_TRUE(one.WaitFor("Bert Two has just enetered the sector.", kDelivery)) << one.Text();

  ASSERT_TRUE(two.WaitFor("Main command (?=Help) ?", kStep)) << two.Text();
  two.Send("SAY hello there\r");
  EXPECT_TRUE(one.WaitFor("Bert Two says:  hello there", kDelivery + 1s)) << one.Text();

  one.Send("LIST\r");
  ASSERT_TRUE(one.WaitFor("<Node Report>", kStep)) << one.Text();
  EXPECT_TRUE(one.WaitFor("   1  Alma One", kStep)) << one.Text();
  EXPECT_TRUE(one.WaitFor("   2  Bert Two", kStep)) << one.Text();

  Quit(two);
  Quit(one);
  EXPECT_EQ(std::string(9 * 80, '\0'), dir.Read("NODES.VTL")) << "both nodes released";
}

}  // namespace
