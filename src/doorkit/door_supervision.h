#pragma once
// Call supervision: the one key wait (carrier watch, sysop keys, time checks), the
// status line, the time and idle limits and the warnings before them.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "doorkit/cp437.h"
#include "doorkit/door_config.h"
#include "doorkit/door_devices.h"

namespace doorkit {

class LocalScreen;
class Output;

struct Elapsed {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};

class CallSupervisor {
 public:
  CallSupervisor(DoorDevices& devices, const DoorConfig& config, const CallerInfo& caller,
                 LocalScreen& screen, Output& output);
  CallSupervisor(const CallSupervisor&) = delete;
  CallSupervisor& operator=(const CallSupervisor&) = delete;
  // What a sysop key from the local keyboard does: the key to deliver, or 0 when consumed.
  void SetSysopKeys(std::function<std::uint8_t(std::uint8_t)> sysopKey) {
    sysopKey_ = std::move(sysopKey);
  }

  // One byte from the caller or the local keyboard, never 0; handles sysop keys,
  // carrier loss and the time limit.
  std::uint8_t WaitKey();
  // A byte from either side is there to take (each side keeps one byte of look-ahead).
  bool ByteWaiting();
  // The caller's next byte, or -1 when none has come.
  int TakePortByte();
  // One key from the local keyboard only (start-up names, sysop screens); 0 for an
  // extended key.
  std::uint8_t WaitLocalKey();
  // Whether WaitKey's last key came from the caller rather than the sysop.
  bool KeyFromCaller() const { return keyFromCaller_; }
  // The one wait: for the port (unless local or withPort is false) and the keyboard.
  void WaitForInput(bool withPort, int timeoutMs);
  // One wait, with the carrier and time checks, while the caller's line is full.
  void WaitForLine(CallerPort& line);
  // Ends the call (ProgramEnd) when the caller has hung up.
  void EndIfCarrierLost();
  // Once a clock second (or when forced): status line, time limit, idle limit and the
  // warnings before them.
  void Supervise(bool force);
  // Status line and time limit; ends the program when the time is up.
  void CheckTime();
  std::int16_t MinutesLeft();
  // Time since the caller's start time; one midnight is allowed for.
  Elapsed ElapsedSince();
  long ElapsedSeconds();
  // The sysop's extra minutes (the arrow keys).
  std::int16_t TimeCredit() const { return timeCredit_; }
  void AddTimeCredit(int minutes) {
    timeCredit_ = static_cast<std::int16_t>(timeCredit_ + minutes);
  }
  // The status line is drawn whole at the next check.
  void RedrawStatusLine() { statusDrawPending_ = true; }
  // Ends the call in order (exit code 0): the local line, the log's reason.
  [[noreturn]] void EndCall(std::string_view localLine, std::string_view reason);
  // Why the call ended, for the log; the first reason given stays unless overruled.
  const std::string& EndReason() const { return endReason_; }
  void NoteEndReason(std::string_view reason);
  void OverruleEndReason(std::string_view reason) { endReason_ = reason; }
  void ClearTimeCredit() { timeCredit_ = 0; }
  // The caller is served from now: the idle clock and the two-minute warning start.
  void StartWatching();
  int MillisecondsToNextSecond();

 private:
  bool PortByteWaiting();
  bool LocalKeyWaiting();
  int TakeLocalByte();
  void EndIfTimeIsUp();
  void WatchIdleTime();
  // A line to both sides in the middle of whatever is on the screen.
  void Announce(std::string_view text);
  void DrawStatusLine();
  void PutStatus(int column, std::string_view text);

  DoorDevices& devices_;
  const DoorConfig& config_;
  const CallerInfo& caller_;
  LocalScreen& screen_;
  Output& output_;
  std::function<std::uint8_t(std::uint8_t)> sysopKey_;
  int portAhead_ = -1;
  std::deque<int> localAhead_;
  Utf8ToCp437 utf8Keys_;
  bool keyFromCaller_ = false;
  long lastCheckSecond_ = -1;
  long lastActivity_ = 0;
  bool idleWarned_ = false;
  bool timeWarningArmed_ = false;
  bool statusDrawPending_ = true;
  bool filterShown_ = false;
  std::int16_t timeCredit_ = 0;
  std::string endReason_;
};

}  // namespace doorkit
