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

#include "maintenance/maintenance_lock.h"
#include "pty_session.h"
#include "testing/temp_game_dir.h"

namespace {

using namespace std::chrono_literals;

// A deadline for a loaded machine, not an expected time.
constexpr auto kStep = 60s;

struct Outcome {
  int exitCode = -1;
  std::string errors;  // stderr
};

// Starts the program in `directory` with no terminal at all: stdin from /dev/null,
// stdout discarded, stderr collected.
class QuietRun {
 public:
  QuietRun(const std::string& directory, const std::string& arg) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setsid();
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(fds[1], 2);
      ::close(fds[0]);
      if (::chdir(directory.c_str()) != 0) ::_exit(126);
      ::execl(VANTREL_BINARY, "vantrel", arg.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    errors_ = fds[0];
  }
  ~QuietRun() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (errors_ >= 0) ::close(errors_);
  }
  QuietRun(const QuietRun&) = delete;
  QuietRun& operator=(const QuietRun&) = delete;

  Outcome Finish() {
    Outcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + kStep;
    char buffer[4096];
    for (;;) {
      pollfd fd{errors_, POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left <= 0ms || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return outcome;
      const ssize_t n = ::read(errors_, buffer, sizeof buffer);
      if (n <= 0) break;
      outcome.errors.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    if (::waitpid(pid_, &status, 0) == pid_) {
      pid_ = -1;
      if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    }
    return outcome;
  }

 private:
  pid_t pid_ = -1;
  int errors_ = -1;
};

Outcome Maintain(const harness::TempGameDir& dir) {
  QuietRun run(dir.path().string(), "/M");
  return run.Finish();
}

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
  const auto running =
      maintenance::MaintenanceLock::Acquire(dir.File(maintenance::kMaintenanceLockFile));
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
  ASSERT_TRUE(one.WaitFor("first name", kStep)) << one.Text();
  one.Send("alma\r");
  ASSERT_TRUE(one.WaitFor("last name", kStep)) << one.Text();
  one.Send("one\r");
  ASSERT_TRUE(one.WaitFor("use an alias (Y/N) ?", kStep)) << one.Text();
  one.Send("N\r");
  ASSERT_TRUE(one.WaitFor("ok (Y/N) ?", kStep)) << one.Text();
  one.Send("Y\r");
  ASSERT_TRUE(one.WaitFor("Main command (?=Help) ?", kStep)) << one.Text();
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
