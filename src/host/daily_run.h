#pragma once
// The daily run the host starts by itself: at the MAINTENANCE time of HOST.CTL (local
// time) it runs the door with /M /ONCE in the game directory, once per date, and puts
// what the run said into the host's log. /ONCE makes the door refuse a second run on a
// date, so a restart of the host or a cron line beside it never gives two days.
#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace host {

class HostLog;

inline constexpr int kDailyRunOff = -1;

// "HH:MM" (00:00 to 23:59) as minutes after midnight, "OFF" as kDailyRunOff; nullopt
// for anything else.
std::optional<int> ParseDailyTime(std::string_view text);
// The MAINTENANCE line's value into `minuteOfDay`; false with `error` set when bad.
bool SetDailyTime(std::string_view value, int& minuteOfDay, std::string& error);

class DailyRun {
 public:
  // `galaxy` names the game in the log lines when the host has several.
  DailyRun(std::string doorProgram, std::string directory, HostLog& log, const std::string& galaxy = {});
  // A run still working is waited for a while, then left to finish on its own.
  ~DailyRun();
  DailyRun(const DailyRun&) = delete;
  DailyRun& operator=(const DailyRun&) = delete;

  // Called from the host's loop with the time now. Reaps a run that ended, and starts
  // one when the local time is at or past `minuteOfDay` on a date that has had none
  // from this host yet (so a host started after the time catches up that day).
  void Tick(int minuteOfDay, std::time_t now);
  bool running() const { return pid_ > 0; }

 private:
  void Start(const std::string& date);
  void ReadOutput();
  // Logs the run's output and its end once it has ended; true then.
  bool Reap();

  std::string door_;
  std::string directory_;
  HostLog& log_;
  std::string what_;  // "daily run", or "daily run of <galaxy>"
  std::string startedDate_;  // YYYY-MM-DD, local
  pid_t pid_ = -1;
  int output_ = -1;
  std::string said_;
};

}  // namespace host
