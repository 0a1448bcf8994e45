// The daily run as cron starts it (no terminal, output to a log) beside the nodes that
// play: it says on stderr why it did nothing, never runs twice at once, and is no node;
// killed part-way, the next start finishes its day; /ONCE does one day a date.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <regex>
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

using e2e::ShellRun;

// A program run by the shell in the game directory, as cron's line runs it.
ShellRun Shell(const harness::TempGameDir& dir, const std::string& command) {
  return e2e::Shell("cd '" + dir.path().string() + "' && " + command + " </dev/null 2>/dev/null");
}

std::string Door() { return std::string("'") + VANTREL_BINARY + "'"; }

TEST(Maintenance, OnceRunsOneDayADateAndSaysWhenTheLastRan) {
  harness::TempGameDir dir;
  ShellRun run = Shell(dir, Door() + " /M /ONCE");
  ASSERT_EQ(0, run.code) << run.output;
  const std::regex summary(
      "Daily run for (\\d{4}-\\d\\d-\\d\\d): \\d+ players, [1-9]\\d* colonies, \\d+ drones, "
      "news trimmed to \\d+ lines, \\d+ ms\n");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(run.output, match, summary)) << run.output;
  const std::string date = match[1].str();
  const std::int64_t energy = RaceEnergy(dir, 1);

  run = Shell(dir, Door() + " /m /once");
  EXPECT_EQ(0, run.code);
  EXPECT_TRUE(std::regex_match(run.output, std::regex("The daily run already ran today, " + date +
                                                      ", at \\d\\d:\\d\\d:\\d\\d; /ONCE allows one a day.\n")))
      << run.output;
  EXPECT_EQ(energy, RaceEnergy(dir, 1));

  run = Shell(dir, Door() + " /M");
  EXPECT_EQ(0, run.code);
  EXPECT_TRUE(std::regex_match(run.output, summary)) << run.output;
  EXPECT_EQ(energy + 1500, RaceEnergy(dir, 1));

  // The log names the daily run, never a call.
  const std::string log = dir.Read("VANTREL.LOG");
  EXPECT_EQ(std::string::npos, log.find("call start")) << log;
  EXPECT_NE(std::string::npos, log.find(" daily run: Daily run for " + date)) << log;
  EXPECT_NE(std::string::npos, log.find(" daily run: The daily run already ran today")) << log;
}

bool StraceWorks() { return std::system("strace -o /dev/null true >/dev/null 2>&1") == 0; }

void CopyGame(const harness::TempGameDir& from, const harness::TempGameDir& to) {
  for (const auto& entry : std::filesystem::directory_iterator(from.path()))
    if (entry.is_regular_file())
      std::filesystem::copy_file(entry.path(), to.path() / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
}

TEST(Maintenance, ARunKilledPartWayIsFinishedByTheNextStart) {
  if (!StraceWorks()) GTEST_SKIP() << "needs strace";
  // Killed as it is about to make its nth write to a file: within the players; within
  // the colonies, which get their day in batches of 64, between two colonies of a batch,
  // between a colony and its value, and before the count of a batch whose colonies are
  // all written; in the trim.
  const struct {
    const char* file;
    int write;
  } kills[] = {{"USERS.VTL", 3},    {"COLONY.VTL", 120}, {"COLVAL.VTL", 100},
               {"DAILY.VTL", 12},   {"USERNEWS.BAK", 1}};
  harness::TempGameDir before;
  ASSERT_EQ(0, Maintain(before).exitCode) << "the first run makes the galaxy";
  std::string news;
  for (int i = 1; i <= 80; ++i) news += "    Line " + std::to_string(i) + "\r\n";
  before.Write("NEWS.VTL", news);
  harness::TempGameDir oneDay(false);
  CopyGame(before, oneDay);
  ASSERT_EQ(0, Maintain(oneDay).exitCode);
  for (const auto& kill : kills) {
    SCOPED_TRACE(kill.file);
    harness::TempGameDir dir(false);
    CopyGame(before, dir);
    const ShellRun killed =
        Shell(dir, "strace -f -o /dev/null -P " + dir.File(kill.file) +
                       " -e trace=pwrite64 -e inject=pwrite64:signal=KILL:when=" + std::to_string(kill.write) +
                       " " + Door() + " /M");
    ASSERT_EQ(128 + SIGKILL, killed.code) << "not killed: " << killed.output;
    ASSERT_EQ(0, Maintain(dir).exitCode);
    // Every player and colony had exactly the one day.
    for (const char* file : {"USERS.VTL", "COLONY.VTL", "COLVAL.VTL", "NEWS.VTL", "USERNEWS.VTL"})
      EXPECT_TRUE(oneDay.Read(file) == dir.Read(file)) << file << " differs from one day's";
  }
}

// The game's user as the directory's owner; the tests run as root.
constexpr uid_t kGameUser = 4321;
constexpr gid_t kGameGroup = 4322;

std::vector<std::string> NotOwnedByTheGame(const std::filesystem::path& folder) {
  std::vector<std::string> wrong;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) == 0 && (st.st_uid != kGameUser || st.st_gid != kGameGroup))
      wrong.push_back(entry.path().filename().string());
  }
  return wrong;
}

TEST(Maintenance, RunAsRootItLeavesEveryFileToTheDirectorysOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  harness::TempGameDir dir;
  dir.Write("NEWS.VTL", "    Line\r\n");  // replaced by the trim
  ASSERT_EQ(0, ::chown(dir.path().c_str(), kGameUser, kGameGroup));
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ASSERT_EQ(0, ::lchown(entry.path().c_str(), kGameUser, kGameGroup));
  for (int run = 0; run < 2; ++run) ASSERT_EQ(0, Maintain(dir).exitCode);  // the galaxy, then a day
  EXPECT_EQ(std::vector<std::string>{}, NotOwnedByTheGame(dir.path()));

  const ShellRun reset = Shell(dir, std::string("'") + VANTREL_ADMIN_BINARY + "' --dir . reset --yes");
  ASSERT_EQ(0, reset.code) << reset.output;
  EXPECT_EQ(std::vector<std::string>{}, NotOwnedByTheGame(dir.path()));
}

}  // namespace
