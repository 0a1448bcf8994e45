// The daily run as cron starts it (no terminal, output to a log) beside the nodes that
// play: it says on stderr why it did nothing, never runs twice at once, and is no node.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>
#include <thread>

#include "store/node_lock.h"
#include "pty_session.h"
#include "quiet_run.h"
#include "testing/temp_game_dir.h"

namespace {

using namespace std::chrono_literals;

// A deadline for a loaded machine, not an expected time.
constexpr auto kStep = 60s;

using e2e::Maintain;
using e2e::Outcome;
using e2e::QuietRun;

// The energy of the six races, from USERS.VTL (players of 953 bytes; energy at 73).
std::int64_t RaceEnergy(const harness::TempGameDir& dir, int race) {
  const std::string users = dir.Read("USERS.VTL");
  const std::size_t at = std::size_t(200 + race) * 953 + 73;
  if (users.size() < at + 8) return 0;
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(users[at + std::size_t(i)]);
  return static_cast<std::int64_t>(value);
}

TEST(Maintenance, WithoutAControlFileTheRunSaysWhyAndFails) {
  harness::TempGameDir dir;
  std::filesystem::remove(dir.File("GAME.CTL"));
  const Outcome outcome = Maintain(dir);
  EXPECT_NE(0, outcome.exitCode);
  EXPECT_NE(std::string::npos, outcome.errors.find("Maintenance was not run"));
  EXPECT_NE(std::string::npos, outcome.errors.find("GAME.CTL")) << outcome.errors;
}

TEST(Maintenance, ASecondRunWhileOneHoldsTheLockChangesNothing) {
  harness::TempGameDir dir;
  ASSERT_EQ(0, Maintain(dir).exitCode) << "the first run makes the galaxy";
  const std::string users = dir.Read("USERS.VTL");
  const std::string colonies = dir.Read("COLONY.VTL");
  const auto running = store::AcquireDailyRunLock(dir.path().string());
  ASSERT_TRUE(running.has_value());
  const Outcome outcome = Maintain(dir);
  EXPECT_NE(0, outcome.exitCode);
  EXPECT_NE(std::string::npos, outcome.errors.find("Maintenance is already running")) << outcome.errors;
  EXPECT_EQ(users, dir.Read("USERS.VTL"));
  EXPECT_EQ(colonies, dir.Read("COLONY.VTL"));
}

TEST(Maintenance, RunsStartedTogetherEachDoAWholeDayOrNothing) {
  harness::TempGameDir dir;
  ASSERT_EQ(0, Maintain(dir).exitCode);
  std::int64_t before[7];
  for (int race = 1; race <= 6; ++race) before[race] = RaceEnergy(dir, race);
  int days = 0;
  {
    QuietRun first(dir.path().string(), "/M");
    QuietRun second(dir.path().string(), "/M");
    for (QuietRun* run : {&first, &second}) {
      const Outcome outcome = run->Finish();
      if (outcome.exitCode == 0) ++days;
      else EXPECT_NE(std::string::npos, outcome.errors.find("already running")) << outcome.errors;
    }
  }
  ASSERT_GE(days, 1);
  // Each race's reactor (1500 a day) charged once per day done: no mix of one and two.
  for (int race = 1; race <= 6; ++race) EXPECT_EQ(before[race] + 1500 * days, RaceEnergy(dir, race)) << race;
}

TEST(Maintenance, TheRunIsNoNodeAndLeavesThePlayersPresence) {
  harness::TempGameDir dir;
  e2e::PtySession one(dir.path().string(), {"1", "/L"});
  ASSERT_TRUE(e2e::LogOnNewPlayer(one, "alma", "one", kStep));
  const std::string nodes = dir.Read("NODES.VTL");
  ASSERT_NE(std::string(9 * 80, '\0'), nodes) << "node 1 is registered";

  EXPECT_EQ(0, Maintain(dir).exitCode);
  EXPECT_EQ(nodes, dir.Read("NODES.VTL"));

  one.Send("Q\r");
  ASSERT_TRUE(one.WaitFor("are you sure (Y/N) ?", kStep)) << one.Text();
  one.Send("Y\r");
  EXPECT_EQ(0, one.Finish(kStep)) << one.Text();
}

}  // namespace
