#pragma once
// In-memory stand-ins for the door's platform pieces: a scripted caller, a scripted
// sysop keyboard, a settable clock and a waiter that never blocks.
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "doorkit/caller_port.h"
#include "doorkit/clock.h"
#include "doorkit/input_waiter.h"
#include "doorkit/sysop_terminal.h"

namespace harness {

// Thrown when the program waits for input that the script does not hold: the test
// would otherwise hang.
class InputExhausted : public std::runtime_error {
 public:
  InputExhausted() : std::runtime_error("the test script ran out of keys") {}
};

// The caller: keys queued by the test, every byte sent captured.
class ScriptedPort final : public doorkit::CallerPort {
 public:
  void Type(std::string_view keys);
  bool HasInput() const { return !input_.empty(); }
  // Every byte the door sent, flushed or not.
  const std::string& Received() const { return received_; }
  // Only what has been flushed so far.
  const std::string& Flushed() const { return flushed_; }
  int FlushCount() const { return flushCount_; }
  // Forgets every byte sent, flushed or not, so a long loop of calls keeps no output.
  void ClearReceived() {
    received_.clear();
    unflushed_.clear();
    flushed_.clear();
  }
  void DropCarrier() { carrier_ = false; }
  void RaiseCarrier() { carrier_ = true; }
  // The caller hangs up once every queued key has been read.
  void HangUpWhenDrained(bool on = true) { hangUpWhenDrained_ = on; }
  bool CarrierUp() const { return carrier_ && !(hangUpWhenDrained_ && input_.empty()); }

  void Send(std::string_view bytes) override;
  void Flush() override;
  int Receive() override;
  bool Carrier() override { return CarrierUp(); }
  void PurgeOutput() override { unflushed_.clear(); }

 private:
  std::deque<std::uint8_t> input_;
  std::string received_;
  std::string unflushed_;
  std::string flushed_;
  int flushCount_ = 0;
  bool carrier_ = true;
  bool hangUpWhenDrained_ = false;
};

// The sysop's keyboard and monitor: queued local keys, bells and redraws counted.
class ScriptedTerminal final : public doorkit::SysopTerminal {
 public:
  void Type(std::string_view keys);
  // An extended key (arrow, F-key, ALT-letter): 0 and then its scan code.
  void TypeExtended(std::uint8_t scanCode);
  bool HasInput() const { return !input_.empty(); }
  int Bells() const { return bells_; }
  int Draws() const { return draws_; }

  void Draw(const doorkit::LocalScreen&) override { ++draws_; }
  int ReadKey() override;
  void Bell() override { ++bells_; }

 private:
  std::deque<int> input_;
  int bells_ = 0;
  int draws_ = 0;
};

// A clock that moves only when told to, or when the program sleeps.
class FakeClock final : public doorkit::Clock {
 public:
  // Wednesday 10 January 2024, 10:00:00.
  FakeClock();
  doorkit::DateTime Now() override { return now_; }
  void Sleep(int milliseconds) override;
  void Set(const doorkit::DateTime& now) { now_ = now; }
  void SetTime(int hour, int minute, int second = 0);
  void Advance(std::int64_t milliseconds);
  void AdvanceSeconds(std::int64_t seconds) { Advance(seconds * 1000); }
  std::int64_t SleptMilliseconds() const { return slept_; }

 private:
  doorkit::DateTime now_;
  std::int64_t slept_ = 0;
};

// Returns at once when the scripted port or terminal holds input (or the carrier is
// gone). A short wait (the pause for the rest of an escape sequence) with nothing queued
// just moves the fake clock on, a few times in a row at most; any other wait for input
// that is not there throws InputExhausted.
class ScriptWaiter final : public doorkit::InputWaiter {
 public:
  static constexpr int kShortWaitMs = 50;
  static constexpr int kShortWaitsInARow = 8;

  explicit ScriptWaiter(FakeClock* clock = nullptr) : clock_(clock) {}
  void Wait(const doorkit::CallerPort* port, const doorkit::SysopTerminal& terminal, int timeoutMs) override;
  int Waits() const { return waits_; }
  // The next wait returns as if a termination signal had arrived.
  void RequestTermination() { terminate_ = true; }
  bool TerminationRequested() const override { return terminate_; }

 private:
  FakeClock* clock_;
  bool terminate_ = false;
  int waits_ = 0;
  int shortWaits_ = 0;
};

}  // namespace harness
