// A process stopped (SIGSTOP) while it holds a record's lock, as a node stopped inside a
// transaction does: a door, the sysop's tool and the daily run each give up at their
// deadline (one second here), change nothing and say so; the tool's reading commands
// do not wait at all.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "visit/ship_stats.h"
#include "game_fixture.h"
#include "quiet_run.h"
#include "store/records.h"
#include "store/test_record_writer.h"

namespace {

using e2e::Answer;
using e2e::Expect;
using e2e::GameFixture;
using std::chrono::steady_clock;

constexpr int kSector = 77;
constexpr int kMetals = 2;
constexpr const char* kBusy = "The game's files are busy. Please try again.";
// Far inside the step deadline, far beyond the one-second lock wait.
constexpr auto kWithinDeadline = std::chrono::seconds(15);

// A child holding a write lock on bytes of a file, stopped.
class StoppedHolder {
 public:
  // The child takes the lock itself, because an open-file-description lock lives as long as the
  // descriptor that only the child has. The zeroed flock matters, since F_OFD_SETLK requires l_pid
  // to be 0. The call does not block: if the file won't open or the range is already locked, the
  // child exits with 1 and stopped() stays false.
  StoppedHolder(const std::string& path, off_t offset, off_t length) {
    pid_ = ::fork();
    if (pid_ == 0) {
      const int fd = ::open(path.c_str(), O_RDWR);
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      lock.l_start = offset;
      lock.l_len = length;
      if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &lock) != 0) ::_exit(1);
      ::raise(SIGSTOP);
      ::_exit(0);
    }
    int status = 0;
    // WUNTRACED makes waitpid return when the child stops, not just when it ends. The child stops
    // only after locking, so a true stopped() means the lock is already held.
    stopped_ = pid_ > 0 && ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
  }
  // SIGKILL ends even a stopped process; its exit closes the descriptor and so drops the lock.
  ~StoppedHolder() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  StoppedHolder(const StoppedHolder&) = delete;
  StoppedHolder& operator=(const StoppedHolder&) = delete;
  bool stopped() const { return stopped_; }

 private:
  pid_t pid_ = -1;
  bool stopped_ = false;
};

// The tool's run and how long it took.
struct TimedRun {
  e2e::AdminRun run;
  steady_clock::duration took;
};

TimedRun Admin(const harness::TempGameDir& dir, const std::string& args) {
  const auto start = steady_clock::now();
  e2e::AdminRun run = e2e::Admin(dir, args);
  return {std::move(run), steady_clock::now() - start};
}

class StoppedHolderTest : public ::testing::Test {
 protected:
  StoppedHolderTest() {
    // Both waits are shortened before any program starts on this directory.
    game.dir.Write("GAME.CTL", game.dir.Read("GAME.CTL") + "\nLOCKWAIT 1\nMAINTWAIT 1\n");
    game.Edit([](store::Store& s) {
      store::RecordWriter(s).WriteColony(kSector, e2e::MakePort(store::kFirstRace, kMetals, 200, 100000));
      // Flags count from 1, so flag n is bit n - 1. The assignment leaves the port as the sector's
      // only content, and must come before WriteSector.
      s.Sector(kSector).contents = 1 << (store::kFlagPort - 1);
      store::RecordWriter(s).WriteSector(kSector);
    });
  }
  GameFixture game{{"Alma One"}, kSector};
};

TEST_F(StoppedHolderTest, ADoorGivesUpTheDealAndStaysWithItsCaller) {
  auto node = game.Start(1, 1);
  const store::PlayerRecord before = game.Player(1);
  // Record n starts at n times the record size, so only colony 77 is locked. The node has logged
  // on by then and needs that record just for the deal.
  StoppedHolder holder(game.dir.File("COLONY.VTL"), off_t{kSector} * store::ColonyRecord::kEncodedSize,
                       store::ColonyRecord::kEncodedSize);
  ASSERT_TRUE(holder.stopped());
  ASSERT_TRUE(Answer(*node, "P", "Buy how many [75] ? "));
  ASSERT_TRUE(Answer(*node, "75", "Is it a deal (Y/N) ? "));
  const auto start = steady_clock::now();
  ASSERT_TRUE(Answer(*node, "Y", kBusy));
  ASSERT_TRUE(Expect(*node, "Main command (?=Help) ? "));
  EXPECT_LT(steady_clock::now() - start, kWithinDeadline);
  // Neither half of the trade may remain: no credits spent, no metals loaded.
  EXPECT_EQ(before.credits, game.Player(1).credits);
  EXPECT_EQ(0, visit::CargoCarried(game.Player(1), kMetals));
  node->Send("Q\r");
  ASSERT_TRUE(Expect(*node, "are you sure (Y/N) ? "));
  node->Send("Y\r");
  EXPECT_EQ(0, node->Finish(e2e::kStep)) << node->Text();
}

TEST_F(StoppedHolderTest, TheToolReadsAtOnceAndItsChangeGivesUp) {
  // Offset 0 with length 0 locks the whole file, however far it grows.
  StoppedHolder holder(game.dir.File("USERS.VTL"), 0, 0);
  ASSERT_TRUE(holder.stopped());
  const TimedRun players = Admin(game.dir, "players");
  EXPECT_EQ(0, players.run.code) << players.run.output;
  EXPECT_FALSE(players.run.output.empty());
  EXPECT_LT(players.took, kWithinDeadline);

  const TimedRun set = Admin(game.dir, "player 1 set energy 5");
  EXPECT_EQ(1, set.run.code) << set.run.output;
  EXPECT_NE(std::string::npos, set.run.output.find(kBusy)) << set.run.output;
  EXPECT_LT(set.took, kWithinDeadline);
  // This proves something only while the fixture's player does not start with energy 5.
  EXPECT_NE(5, game.Player(1).energy);
}

TEST_F(StoppedHolderTest, TheDailyRunStopsAndSaysWhy) {
  StoppedHolder holder(game.dir.File("USERS.VTL"), 0, 0);
  ASSERT_TRUE(holder.stopped());
  const auto start = steady_clock::now();
  const e2e::Outcome run = e2e::Maintain(game.dir);
  EXPECT_LT(steady_clock::now() - start, kWithinDeadline);
  // Finish also reports -1 when its own 60 seconds run out, so the time limit above and the
  // message below are what tell giving up from hanging.
  EXPECT_NE(0, run.exitCode);
  EXPECT_NE(std::string::npos, run.errors.find("The game's files are busy")) << run.errors;
}

}  // namespace
