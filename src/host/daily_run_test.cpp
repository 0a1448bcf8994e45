// The host's daily run against a stand-in door, with the time handed in.
#include "host/daily_run.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

#include <algorithm>

#include "host/host_log.h"
#include "host/host_settings.h"
#include "testing/temp_game_dir.h"

namespace host {
namespace {

std::time_t LocalTime(int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = 2027 - 1900;
  t.tm_mon = 0;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  // -1 lets mktime work out whether summer time applies, so the tests do not depend on the time
  // zone they run in.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Uses a shell script as the door, so each run is a real child process and the tests see its
// effects in the files RUNS and HOST.LOG.
class DailyRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Writes its arguments and working directory where the test can see them.
    dir.Write("door", "#!/bin/sh\necho \"$@\" \"$(pwd)\" >>RUNS\necho 'Daily run for today'\n"
                      "echo 'a word on stderr' >&2\n");
    chmod(dir.File("door").c_str(), 0755);
  }
  // Ticks at `now` until the run started there has ended.
  void Finish(DailyRun& run, int minute, std::time_t now) {
    // At most 500 waits of 10 ms, about five seconds, so a door that hangs fails the test instead
    // of blocking it. Tick does the reaping, and repeating the same `now` cannot start a second
    // run because that date is already used.
    for (int i = 0; i < 500 && run.running(); ++i) {
      poll(nullptr, 0, 10);
      run.Tick(minute, now);
    }
    ASSERT_FALSE(run.running());
  }
  int Runs() const {
    if (!dir.Exists("RUNS")) return 0;
    const std::string text = dir.Read("RUNS");
    // The script appends one line per run, so the newlines count the runs.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }
  harness::TempGameDir dir{false};
};

TEST_F(DailyRunTest, RunsOncePerDateAtOrAfterItsTime) {
  const int at = 4 * 60 + 15;
  {
    // The inner scope destroys the run and the log before HOST.LOG is read below.
    HostLog log(dir.File("HOST.LOG"));
    DailyRun run(dir.File("door"), dir.path().string(), log);
    // 04:14 is minute 254, one short of the 255 in `at`.
    run.Tick(at, LocalTime(3, 4, 14));
    EXPECT_FALSE(run.running());
    run.Tick(at, LocalTime(3, 4, 15));
    EXPECT_TRUE(run.running());
    Finish(run, at, LocalTime(3, 4, 15));
    run.Tick(at, LocalTime(3, 23, 59));
    EXPECT_FALSE(run.running()) << "one run a date";
    EXPECT_EQ(1, Runs());
    // A host that was down at the time catches up later that day.
    run.Tick(at, LocalTime(4, 9, 30));
    Finish(run, at, LocalTime(4, 9, 30));
    run.Tick(kDailyRunOff, LocalTime(5, 4, 15));
    EXPECT_FALSE(run.running());
  }
  // One line for each of the two dates; they also show the arguments and that the door worked in
  // the game directory.
  EXPECT_EQ("/M /ONCE " + dir.path().string() + "\n/M /ONCE " + dir.path().string() + "\n", dir.Read("RUNS"));
  const std::string log = dir.Read("HOST.LOG");
  for (const char* line : {"daily run for 2027-01-03 started: ", "daily run: Daily run for today",
                           "daily run: a word on stderr", "daily run ended with exit code 0",
                           "daily run for 2027-01-04 started: "})
    EXPECT_NE(std::string::npos, log.find(line)) << line << '\n' << log;
  EXPECT_EQ(std::string::npos, log.find("2027-01-05")) << log;
}

TEST_F(DailyRunTest, ADoorThatCannotStartIsLoggedOnceADay) {
  HostLog log(dir.File("HOST.LOG"));
  DailyRun run(dir.File("no-such-door"), dir.path().string(), log);
  // Minute 0 makes every time of day due, so only the stored date keeps the second tick from
  // trying again.
  run.Tick(0, LocalTime(3, 0, 5));
  run.Tick(0, LocalTime(3, 0, 6));
  EXPECT_FALSE(run.running());
  const std::string text = dir.Read("HOST.LOG");
  // The first and last match coincide only when the words occur once, so the second tick logged
  // nothing.
  EXPECT_EQ(text.find("daily run"), text.rfind("daily run")) << text;
  EXPECT_NE(std::string::npos, text.find("no-such-door: No such file")) << text;
}

TEST(DailyRunTime, TheKeyTakesHoursAndMinutesOrOff) {
  struct Case {
    const char* line;
    int minute;  // -2: refused
  };
  // 23:59 is 23 * 60 + 59 = 1439. OFF already uses -1, hence -2 for a refusal.
  const Case cases[] = {{"MAINTENANCE 04:15", 255}, {"MAINTENANCE 00:00", 0},  {"MAINTENANCE 23:59", 1439},
                        {"MAINTENANCE OFF", -1},    {"MAINTENANCE 24:00", -2}, {"MAINTENANCE 4:15", -2},
                        {"MAINTENANCE 04:60", -2},  {"MAINTENANCE", -2},       {"MAINTENANCE 04:15pm", -2}};
  for (const Case& c : cases) {
    HostSettings settings;
    std::string error;
    EXPECT_EQ(c.minute != -2, ApplyHostLine(settings, c.line, error)) << c.line;
    if (c.minute != -2) {
      EXPECT_EQ(c.minute, settings.maintenanceMinute) << c.line;
    }
  }
  EXPECT_EQ(kDailyRunOff, HostSettings{}.maintenanceMinute) << "off by default";
}

}  // namespace
}  // namespace host
