#pragma once
// Penalties per source address, as an SSH server keeps them: each wrong password and
// each login cut off at its time limit adds a step to the address's penalty, up to a
// most; while it lasts, the address's new connections are turned away at once. Also
// the accounts an address made in the last hour. Safe from every thread; the clock is
// passed in, so tests need not wait.
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace host {

class PenaltyBox {
 public:
  using Clock = std::chrono::steady_clock;

  // Adds `stepSeconds` to the address's penalty, at most `maxSeconds` from now; the
  // seconds it now lasts.
  int Penalise(const std::string& address, Clock::time_point now, int stepSeconds, int maxSeconds);
  // Seconds the address's penalty still lasts; 0 when there is none.
  int SecondsLeft(const std::string& address, Clock::time_point now);

  // Whether the address may make another account (fewer than `perHour` made in the
  // last hour; 0 means no limit), and counting one it made.
  bool MayRegister(const std::string& address, Clock::time_point now, int perHour);
  void Registered(const std::string& address, Clock::time_point now);

 private:
  void Trim(Clock::time_point now);

  std::mutex mutex_;
  std::map<std::string, Clock::time_point> until_;
  std::map<std::string, std::deque<Clock::time_point>> made_;
};

}  // namespace host
