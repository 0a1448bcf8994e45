// Call supervision: the one key wait (carrier watch, sysop keys, time checks), the
// status line and the time and idle limits.
#include "doorkit/door_supervision.h"

#include <algorithm>
#include <string>

#include "doorkit/caller_port.h"
#include "doorkit/clock.h"
#include "doorkit/door_output.h"
#include "doorkit/input_waiter.h"
#include "doorkit/local_screen.h"
#include "doorkit/program_end.h"
#include "doorkit/sysop_terminal.h"

namespace doorkit {

namespace {

// Keys are handled as ints in the wait: negative means nothing has come, 0 means taken but not to
// be delivered, and above 0 is a key.
constexpr int kDelete = 127;
constexpr int kBackspaceKey = 8;
// The warning is due once this many minutes or fewer are left.
constexpr int kWarningMinutes = 2;
// Less than this many minutes left ends the call.
constexpr int kMinimumMinutes = 1;

// Falls back to 0 at midnight. That does no harm, because Supervise only compares it for equality
// with the second of its last check.
long SecondOfDay(const DateTime& t) { return t.hour * 3600L + t.minute * 60L + t.second; }

}  // namespace

// Keeps references only, so the devices, settings, screen and output must outlive this object.
// DoorParts declares its own ones ahead of the supervisor for that reason.
CallSupervisor::CallSupervisor(DoorDevices& devices, const DoorConfig& config, const CallerInfo& caller,
                               LocalScreen& screen, Output& output)
    : devices_(devices), config_(config), caller_(caller), screen_(screen), output_(output) {}

// Reads until one key is ready or the port is empty. In UTF-8 mode a negative answer from the
// decoder keeps the loop reading. An empty look-ahead is -1 and not 0, since a NUL is a byte like
// any other here.
bool CallSupervisor::PortByteWaiting() {
  if (caller_.localMode || devices_.port == nullptr) return false;
  while (portAhead_ < 0) {
    const int byte = devices_.port->Receive();
    if (byte < 0) return false;
    portAhead_ = caller_.utf8 ? utf8Keys_.Feed(static_cast<std::uint8_t>(byte)) : byte;
  }
  return true;
}

int CallSupervisor::TakePortByte() {
  if (!PortByteWaiting()) return -1;
  const int byte = portAhead_;
  portAhead_ = -1;
  return byte;
}

// Reads the keyboard only when the queue is empty, so a key already fetched is not overtaken by a
// later one.
bool CallSupervisor::LocalKeyWaiting() {
  if (localAhead_.empty()) {
    const int byte = devices_.terminal->ReadKey();
    if (byte < 0) return false;
    localAhead_.push_back(byte);
  }
  return true;
}

int CallSupervisor::TakeLocalByte() {
  if (!LocalKeyWaiting()) return -1;
  const int byte = localAhead_.front();
  localAhead_.pop_front();
  return byte;
}

// The line goes to the sysop's side only. Output still held back is flushed before the throw,
// because nothing after it runs here.
void CallSupervisor::EndCall(std::string_view localLine, std::string_view reason) {
  output_.LocalWriteLine("");
  output_.LocalWriteLine(localLine);
  devices_.terminal->Notice(localLine);
  NoteEndReason(reason);
  output_.Flush();
  throw ProgramEnd{0};
}

// A call that is not local and has no port counts as a lost carrier. Local mode never looks at the
// port and asks for a keyboard instead.
void CallSupervisor::EndIfCarrierLost() {
  if (caller_.localMode) {
    // The sysop's terminal has gone: nobody is left to play.
    if (!devices_.terminal->HasKeyboard()) EndCall("The local console has closed, ending the game.", "console closed");
    return;
  }
  if (devices_.port != nullptr && devices_.port->Carrier()) return;
  EndCall("Carrier Dropped, returning to BBS.", "carrier");
}

// At 25 hundredths past the second this gives 750 ms, at 99 hundredths 10 ms. The floor keeps the
// timeout from reaching zero, which would turn the wait into a busy loop.
int CallSupervisor::MillisecondsToNextSecond() {
  return std::max(10, 1000 - devices_.clock->Now().hundredths * 10);
}

// Each pass checks the carrier, takes at most one key, runs the time checks and only then
// delivers. A key taken in the pass where the time runs out is therefore lost with the call. The
// first pass forces the checks, so each call of WaitKey makes them at least once.
std::uint8_t CallSupervisor::WaitKey() {
  keyFromCaller_ = false;
  for (bool first = true;; first = false) {
    EndIfCarrierLost();
    int key = -1;
    // The sysop's key goes first; a caller's byte stays in the look-ahead meanwhile.
    if (LocalKeyWaiting()) {
      key = TakeLocalByte();
      // An extended key is a 0 followed by its code. The code goes to the sysop keys, which must
      // be set by then: calling an empty std::function throws. A 0 with nothing behind it is
      // dropped.
      if (key == 0) key = LocalKeyWaiting() ? sysopKey_(static_cast<std::uint8_t>(TakeLocalByte())) : 0;
      // Read after the sysop key has done its work, so time spent in a sysop screen does not count
      // as idle.
      lastActivity_ = ElapsedSeconds();
    } else if (PortByteWaiting()) {
      key = TakePortByte();
      keyFromCaller_ = true;
      // A NUL is no key (telnet keep-alives send them).
      if (key != 0) lastActivity_ = ElapsedSeconds();
    }
    Supervise(first);
    // Every terminal of today sends DEL for its backspace key.
    if (key == kDelete) key = kBackspaceKey;
    if (key > 0) return static_cast<std::uint8_t>(key);
    // A NUL or a sysop key taken: more may already be here.
    if (key == 0) continue;
    // Whatever was written, such as a prompt, must reach the caller before the door sleeps. The
    // timeout ends at the next clock second so that the checks go on while nobody types.
    output_.Flush();
    WaitForInput(true, MillisecondsToNextSecond());
  }
}

// A null port tells the waiter to watch the keyboard alone. The termination request is looked at
// after the wait, so a signal is acted on once the wait returns.
void CallSupervisor::WaitForInput(bool withPort, int timeoutMs) {
  devices_.waiter->Wait(withPort && !caller_.localMode ? devices_.port : nullptr, *devices_.terminal,
                        timeoutMs);
  if (devices_.waiter->TerminationRequested())
    EndCall("Ended by a signal, returning to BBS.", "signal");
}

// Gives no result, so whoever calls it has to test the line again. The screen is drawn here
// because this wait is handed only the line, not the terminal.
void CallSupervisor::WaitForLine(CallerPort& line) {
  EndIfCarrierLost();
  Supervise(false);
  if (devices_.terminal != nullptr) devices_.terminal->Draw(screen_);
  devices_.waiter->WaitForOutput(&line, MillisecondsToNextSecond());
  if (devices_.waiter->TerminationRequested()) EndCall("Ended by a signal, returning to BBS.", "signal");
}

void CallSupervisor::NoteEndReason(std::string_view reason) {
  if (endReason_.empty()) endReason_ = reason;
}



// A call that starts with two minutes or fewer is left unarmed and gets no warning, unless extra
// minutes later lift it above two.
void CallSupervisor::StartWatching() {
  lastActivity_ = ElapsedSeconds();
  timeWarningArmed_ = MinutesLeft() > kWarningMinutes;
}

bool CallSupervisor::ByteWaiting() { return PortByteWaiting() || LocalKeyWaiting(); }

void CallSupervisor::Supervise(bool force) {
  const long now = SecondOfDay(devices_.clock->Now());
  if (!force && now == lastCheckSecond_) return;
  // Stored before the checks, so an unforced call made from inside them in the same second returns
  // at once.
  lastCheckSecond_ = now;
  // The status line is the sysop's choice; the time limit holds either way.
  if (config_.statusLine) CheckTime();
  else EndIfTimeIsUp();
  // With 10 minutes allowed, 7:59 elapsed leaves 3 and arms the warning; 8:00 leaves 2 and sends
  // it. Extra minutes that bring the balance above two arm it again.
  const int left = MinutesLeft();
  if (left > kWarningMinutes) {
    timeWarningArmed_ = true;
  } else if (timeWarningArmed_) {
    timeWarningArmed_ = false;
    Announce("\a(*** Two minutes left in this call ***)");
  }
  WatchIdleTime();
}

// With a limit of 3 the call ends at 180 idle seconds and the warning comes once from 120 on. A
// key brings the idle time down again, which clears the flag for the next quiet spell.
void CallSupervisor::WatchIdleTime() {
  if (config_.idleLimit == 0) return;
  const long idle = ElapsedSeconds() - lastActivity_;
  const long limit = 60L * config_.idleLimit;
  if (idle < limit - 60) {
    idleWarned_ = false;
    return;
  }
  if (idle >= limit) {
    output_.SetPagePause(false);
    Announce("(*** No key for " + std::to_string(config_.idleLimit) + " minutes: ending the call ***)");
    EndCall("Idle limit reached, returning to BBS.", "idle");
  }
  if (!idleWarned_) {
    idleWarned_ = true;
    Announce("\a(*** No key for a while: the call ends in one minute unless you press one ***)");
  }
}

void CallSupervisor::Announce(std::string_view text) {
  // Through WriteText, which counts no line, so no page pause can start in a wait.
  output_.WriteText("\r\n");
  output_.WriteText(text);
  output_.WriteText("\r\n");
}

// Makes no carrier, time or idle checks and runs no sysop keys, so a screen held open here is not
// cut short by the time limit. The caller's bytes stay unread. A termination signal still ends the
// call.
std::uint8_t CallSupervisor::WaitLocalKey() {
  for (;;) {
    if (LocalKeyWaiting()) {
      const int key = TakeLocalByte();
      if (key == 0 && LocalKeyWaiting()) TakeLocalByte();  // an extended key comes back as 0
      return static_cast<std::uint8_t>(key);
    }
    output_.Flush();
    WaitForInput(false, 1000);
  }
}

long CallSupervisor::ElapsedSeconds() {
  const Elapsed e = ElapsedSince();
  return e.hours * 3600L + e.minutes * 60L + e.seconds;
}

// An hour below the starting hour is taken as the next day. From 23:50:00 to 0:05:20 the hour
// becomes 24, so 86720 - 85800 = 920 seconds, or 15 minutes 20.
Elapsed CallSupervisor::ElapsedSince() {
  const DateTime now = devices_.clock->Now();
  const int hour = now.hour < caller_.startHour ? now.hour + 24 : now.hour;
  const std::int32_t d = (hour * 3600 + now.minute * 60 + now.second) -
                         (caller_.startHour * 3600 + caller_.startMinute * 60 + caller_.startSecond);
  Elapsed e;
  e.hours = d / 3600;
  e.minutes = (d - 3600 * e.hours) / 60;
  e.seconds = d - 3600 * e.hours - 60 * e.minutes;
  return e;
}

// Seconds are dropped, so a minute counts as used only when it is complete: of 10 minutes, 9:59
// elapsed leaves 1 and 10:00 leaves 0. The result can go below zero.
std::int16_t CallSupervisor::MinutesLeft() {
  const Elapsed e = ElapsedSince();
  return static_cast<std::int16_t>(caller_.minutesAllowed + timeCredit_ - (60 * e.hours + e.minutes));
}

void CallSupervisor::PutStatus(int column, std::string_view text) {
  // The last cell is never written: the console would scroll the whole screen.
  const int room = LocalScreen::kColumns - column;
  if (room <= 0) return;
  screen_.GotoXY(column, screen_.rows());
  screen_.Write(text.substr(0, static_cast<std::size_t>(room)));
}

// Name and title are drawn only when a full redraw is pending; the time is written on each call.
void CallSupervisor::DrawStatusLine() {
  if (statusDrawPending_) {
    screen_.GotoXY(1, screen_.rows());
    screen_.ClearToEndOfLine();
    PutStatus(1, caller_.userFirstName + " " + caller_.userLastName);
    const std::string title = caller_.programTitle + " - Node " + std::to_string(caller_.nodeNumber);
    // Centred on column 40: an 18-character title starts at column 31.
    PutStatus(std::max(1, 40 - static_cast<int>(title.size()) / 2), title);
    statusDrawPending_ = false;
    if (config_.filterAllowed) PutStatus(64, "F-OFF");
  }
  if (config_.filterAllowed && filterShown_ != output_.FilterActive()) {
    PutStatus(64, output_.FilterActive() ? "F-ON " : "F-OFF");
    filterShown_ = output_.FilterActive();
  }
  const Elapsed e = ElapsedSince();
  // The minute under way is taken off and shown as seconds counting from 60 down to 1. With 5
  // minutes allowed the field starts at 4:60 and reads 3:59 after 61 seconds.
  const auto minutes = static_cast<std::uint16_t>(caller_.minutesAllowed - 1 + timeCredit_ - (60 * e.hours + e.minutes));
  // The blanks wipe digits left over when the text gets shorter, as from 10:10 to 10:9.
  PutStatus(70, std::to_string(minutes) + ":" + std::to_string(60 - e.seconds) + "   ");
}

// Draws outside the door's own window, so cursor, window and colours are saved first. The window
// goes back before the cursor, so that the position is set under the window it was read in. The
// limit is tested last, when the closing message can appear in the door's own place and colours.
void CallSupervisor::CheckTime() {
  const int row = screen_.CursorRow();
  const int column = screen_.CursorColumn();
  const int top = screen_.WindowTop();
  const int bottom = screen_.WindowBottom();
  const std::uint8_t attribute = screen_.Attribute();
  screen_.ShowCursor(false);
  screen_.SetWindow(1, screen_.rows());
  if (config_.colorMonitor) {
    screen_.SetForeground(config_.statusColor & 0x0F);
    screen_.SetBackground(config_.statusBackground & 0x07);
  }
  DrawStatusLine();
  screen_.SetAttribute(attribute);
  screen_.SetWindow(top, bottom);
  screen_.GotoXY(column, row);
  screen_.ShowCursor(true);
  EndIfTimeIsUp();
}

// Unlike EndCall this writes to the caller too, so the flush has to come before the throw.
void CallSupervisor::EndIfTimeIsUp() {
  if (MinutesLeft() >= kMinimumMinutes) return;
  output_.SetPagePause(false);  // the call is over; no key is read any more
  output_.WriteLine("(*** Time limit exceeded ***)");
  output_.WriteLine("");
  NoteEndReason("time");
  output_.Flush();
  throw ProgramEnd{0};
}

}  // namespace doorkit
