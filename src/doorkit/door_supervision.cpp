// Call supervision: the one key wait (carrier watch, sysop keys, time checks), the
// status line and the time limit.
#include <algorithm>
#include <string>

#include "doorkit/caller_port.h"
#include "doorkit/clock.h"
#include "doorkit/door.h"
#include "doorkit/input_waiter.h"
#include "doorkit/program_end.h"
#include "doorkit/sysop_terminal.h"

namespace doorkit {

namespace {

// These are the second bytes of extended keys: the local terminal delivers a 0 first, and WaitKey
// hands the byte after it to SysopKey.
constexpr std::uint8_t kScanAltD = 32;
constexpr std::uint8_t kScanAltC = 46;
constexpr std::uint8_t kScanUp = 72;
constexpr std::uint8_t kScanDown = 80;
constexpr std::uint8_t kScanAltF = 33;
constexpr std::uint8_t kScanAltI = 23;
constexpr std::uint8_t kScanAltH = 35;
constexpr std::uint8_t kScanAltK = 37;
constexpr std::uint8_t kScanAltM = 50;
constexpr int kDelete = 127;
constexpr int kBackspaceKey = 8;
constexpr int kWarningMinutes = 2;

// Supervise compares this only for equality, so the drop to 0 at midnight simply counts as a new
// second.
long SecondOfDay(const DateTime& t) { return t.hour * 3600L + t.minute * 60L + t.second; }

}  // namespace

// Fills a look-ahead of one key, where a negative value means empty, so asking twice loses
// nothing. For a UTF-8 caller the loop goes on until the decoder yields a key; an unfinished
// character counts as no key, and its bytes wait in the decoder for the next call.
bool Door::PortByteWaiting() {
  if (caller.localMode || devices_.port == nullptr) return false;
  while (portAhead_ < 0) {
    const int byte = devices_.port->Receive();
    if (byte < 0) return false;
    portAhead_ = caller.utf8 ? utf8Keys_.Feed(static_cast<std::uint8_t>(byte)) : byte;
  }
  return true;
}

int Door::TakePortByte() {
  if (!PortByteWaiting()) return -1;
  const int byte = portAhead_;
  portAhead_ = -1;
  return byte;
}

// Reads from the terminal only when the queue is empty, so keys already queued keep their order.
bool Door::LocalKeyWaiting() {
  if (localAhead_.empty()) {
    const int byte = terminal().ReadKey();
    if (byte < 0) return false;
    localAhead_.push_back(byte);
  }
  return true;
}

int Door::TakeLocalByte() {
  if (!LocalKeyWaiting()) return -1;
  const int byte = localAhead_.front();
  localAhead_.pop_front();
  return byte;
}

// Does not return: it throws ProgramEnd with exit code 0. The closing line goes to the local side
// only. An end reason already set is kept, and the flush comes before the throw so that queued
// output still goes out.
void Door::EndCall(std::string_view localLine, std::string_view reason) {
  LocalWriteLine("");
  LocalWriteLine(localLine);
  terminal().Notice(localLine);
  if (endReason_.empty()) endReason_ = reason;
  Flush();
  throw ProgramEnd{0};
}

void Door::EndIfCarrierLost() {
  if (caller.localMode) {
    // The sysop's terminal has gone: nobody is left to play.
    if (!terminal().HasKeyboard()) EndCall("The local console has closed, ending the game.", "console closed");
    return;
  }
  // Outside local mode a door with no port counts as one whose carrier is lost.
  if (devices_.port != nullptr && devices_.port->Carrier()) return;
  EndCall("Carrier Dropped, returning to BBS.", "carrier");
}

// At 37 hundredths this gives 630 ms, so waits end as the clock second changes and the time
// display can keep up.
int Door::MillisecondsToNextSecond() {
  return std::max(10, 1000 - clock().Now().hundredths * 10);
}

// Returns the next key and never 0. Each pass checks the line, takes at most one key, runs the
// time checks and, with nothing taken, flushes and sleeps until the next second.
std::uint8_t Door::WaitKey() {
  keyFromCaller = false;
  // The first pass forces the checks, so a key that is already waiting cannot carry the caller
  // past the time limit within one clock second.
  for (bool first = true;; first = false) {
    EndIfCarrierLost();
    int key = -1;
    // The sysop's key goes first; a caller's byte stays in the look-ahead meanwhile.
    if (LocalKeyWaiting()) {
      key = TakeLocalByte();
      // A 0 with nothing behind it is dropped. SysopKey returns 0 for a key it has used up, which
      // sends the loop round again.
      if (key == 0) key = LocalKeyWaiting() ? SysopKey(static_cast<std::uint8_t>(TakeLocalByte())) : 0;
      // Set after SysopKey returns, so time spent in a sysop function does not count as idle.
      lastActivity_ = ElapsedSeconds();
    } else if (PortByteWaiting()) {
      key = TakePortByte();
      keyFromCaller = true;
      // A NUL is no key (telnet keep-alives send them).
      if (key != 0) lastActivity_ = ElapsedSeconds();
    }
    // Runs after the key has been handled: a late key resets the idle time, and an added time
    // credit counts, before the limits are tested.
    Supervise(first);
    // Every terminal of today sends DEL for its backspace key.
    if (key == kDelete) key = kBackspaceKey;
    if (key > 0) return static_cast<std::uint8_t>(key);
    // A NUL or a sysop key taken: more may already be here.
    if (key == 0) continue;
    Flush();
    WaitForInput(true, MillisecondsToNextSecond());
  }
}

// The port is left out of the wait in local mode or when only the sysop is awaited, so caller
// input does not wake it. A termination request ends the call here by exception.
void Door::WaitForInput(bool withPort, int timeoutMs) {
  devices_.waiter->Wait(withPort && !caller.localMode ? devices_.port : nullptr, terminal(),
                        timeoutMs);
  if (devices_.waiter->TerminationRequested())
    EndCall("Ended by a signal, returning to BBS.", "signal");
}

// Waits at most once and leaves the key for the next read. False means only that no key was there
// after that wait, which may have ended early.
bool Door::WaitForKey(int timeoutMs) {
  // A line that has gone would wake the wait at once, again and again.
  EndIfCarrierLost();
  Supervise(false);
  if (KeyWaiting()) return true;
  Flush();
  WaitForInput(true, std::max(timeoutMs, 0));
  return KeyWaiting();
}

void Door::Supervise(bool force) {
  const long now = SecondOfDay(clock().Now());
  if (!force && now == lastCheckSecond_) return;
  // Noted before the work below, because an announcement can fill the output queue, and
  // DrainOutput calls back into this method; in the same second that call returns at once.
  lastCheckSecond_ = now;
  // The status line is the sysop's choice; the time limit holds either way.
  if (config.statusLine) CheckTime();
  else EndIfTimeIsUp();
  const int left = MinutesLeft();
  if (left > kWarningMinutes) {
    // Time credit that lifts the call above two minutes arms the warning again.
    timeWarningArmed_ = true;
  } else if (timeWarningArmed_) {
    // Disarmed before announcing, so a nested check while the text drains cannot announce it
    // twice.
    timeWarningArmed_ = false;
    Announce("\a(*** Two minutes left in this call ***)");
  }
  WatchIdleTime();
}

// With a limit of 3 minutes, idle time under 120 seconds clears the warning, 120 to 179 warns
// once, and 180 ends the call. A limit of 0 switches the watch off.
void Door::WatchIdleTime() {
  if (config.idleLimit == 0) return;
  const long idle = ElapsedSeconds() - lastActivity_;
  const long limit = 60L * config.idleLimit;
  if (idle < limit - 60) {
    idleWarned_ = false;
    return;
  }
  if (idle >= limit) {
    pagePause = false;
    Announce("(*** No key for " + std::to_string(config.idleLimit) + " minutes: ending the call ***)");
    EndCall("Idle limit reached, returning to BBS.", "idle");
  }
  if (!idleWarned_) {
    idleWarned_ = true;
    Announce("\a(*** No key for a while: the call ends in one minute unless you press one ***)");
  }
}

void Door::Announce(std::string_view text) {
  // Through WriteText, which counts no line, so no page pause can start in a wait.
  WriteText("\r\n");
  WriteText(text);
  WriteText("\r\n");
}

// Returns 0 when the key is used up, otherwise the scan code as the key. Alt-F does both: it
// toggles the filter and still delivers 33, which is '!'.
std::uint8_t Door::SysopKey(std::uint8_t scanCode) {
  switch (scanCode) {
    case kScanUp: timeCredit = static_cast<std::int16_t>(timeCredit + 2); return 0;
    case kScanDown: timeCredit = static_cast<std::int16_t>(timeCredit - 2); return 0;
    case kScanAltF: filterActive = !filterActive; return scanCode;
    case kScanAltI: SysopScreen(false); return 0;
    case kScanAltH: SysopScreen(true); return 0;
    case kScanAltC: Chat(); return 0;
    case kScanAltD: SysopShell(); return 0;
    case kScanAltK: SysopHangUp(); return 0;
    case kScanAltM: SysopMessage(); return 0;
    default: return scanCode;
  }
}

// Checks neither carrier nor time limits; besides a key, only a termination request ends it. The
// timeout merely starts another round.
std::uint8_t Door::WaitLocalKey() {
  for (;;) {
    if (LocalKeyWaiting()) {
      const int key = TakeLocalByte();
      if (key == 0 && LocalKeyWaiting()) TakeLocalByte();  // an extended key comes back as 0
      return static_cast<std::uint8_t>(key);
    }
    Flush();
    WaitForInput(false, 1000);
  }
}

long Door::ElapsedSeconds() {
  const Elapsed e = ElapsedSince();
  return e.hours * 3600L + e.minutes * 60L + e.seconds;
}

// An hour below the start hour means midnight has passed, so 24 is added. From 23:58:30 to 0:03:40
// is 86620 - 86310 = 310 seconds, or 5:10. This holds for calls shorter than a day.
Door::Elapsed Door::ElapsedSince() {
  const DateTime now = clock().Now();
  const int hour = now.hour < caller.startHour ? now.hour + 24 : now.hour;
  const std::int32_t d = (hour * 3600 + now.minute * 60 + now.second) -
                         (caller.startHour * 3600 + caller.startMinute * 60 + caller.startSecond);
  Elapsed e;
  e.hours = d / 3600;
  e.minutes = (d - 3600 * e.hours) / 60;
  e.seconds = d - 3600 * e.hours - 60 * e.minutes;
  return e;
}

// Whole elapsed minutes are taken off and seconds ignored: of 10 minutes, 1 is left at 9:59 and 0
// at 10:00.
std::int16_t Door::MinutesLeft() {
  const Elapsed e = ElapsedSince();
  return static_cast<std::int16_t>(caller.minutesAllowed + timeCredit - (60 * e.hours + e.minutes));
}

void Door::PutStatus(int column, std::string_view text) {
  // The last cell is never written: the console would scroll the whole screen.
  const int room = LocalScreen::kColumns - column;
  if (room <= 0) return;
  screen_.GotoXY(column, screen_.rows());
  screen_.Write(text.substr(0, static_cast<std::size_t>(room)));
}

// Needs the window opened to the last row, as CheckTime does. Names and title are drawn only while
// a redraw is pending, the filter mark when it changes, and the time on each call.
void Door::DrawStatusLine() {
  if (statusDrawPending) {
    screen_.GotoXY(1, screen_.rows());
    screen_.ClearToEndOfLine();
    PutStatus(1, caller.userFirstName + " " + caller.userLastName);
    const std::string title = caller.programTitle + " - Node " + std::to_string(caller.nodeNumber);
    // Centres on column 40: a title of 18 characters starts at 31. A very long one starts at
    // column 1.
    PutStatus(std::max(1, 40 - static_cast<int>(title.size()) / 2), title);
    statusDrawPending = false;
    if (config.filterAllowed) PutStatus(64, "F-OFF");
  }
  if (config.filterAllowed && filterShown != filterActive) {
    PutStatus(64, filterActive ? "F-ON " : "F-OFF");
    filterShown = filterActive;
  }
  const Elapsed e = ElapsedSince();
  // One minute is held back and shown as seconds: 5 minutes read 4:60 at the start and 3:59 after
  // 61 seconds. The trailing blanks wipe what a longer time left behind.
  const auto minutes = static_cast<std::uint16_t>(caller.minutesAllowed - 1 + timeCredit - (60 * e.hours + e.minutes));
  PutStatus(70, std::to_string(minutes) + ":" + std::to_string(60 - e.seconds) + "   ");
}

// Borrows the screen for the status line, then puts back colours, window and cursor so that the
// door's own output goes on where it was.
void Door::CheckTime() {
  const int row = screen_.CursorRow();
  const int column = screen_.CursorColumn();
  const int top = screen_.WindowTop();
  const int bottom = screen_.WindowBottom();
  const std::uint8_t attribute = screen_.Attribute();
  screen_.ShowCursor(false);
  screen_.SetWindow(1, screen_.rows());
  if (config.colorMonitor) {
    screen_.SetForeground(config.statusColor & 0x0F);
    screen_.SetBackground(config.statusBackground & 0x07);
  }
  DrawStatusLine();
  screen_.SetAttribute(attribute);
  screen_.SetWindow(top, bottom);
  screen_.GotoXY(column, row);
  screen_.ShowCursor(true);
  // Comes last, so the closing notice is written with the door's window and cursor restored.
  EndIfTimeIsUp();
}

// Ends the call by exception once fewer than the minimum minutes are left. Unlike EndCall, its
// notice goes to the caller as well.
void Door::EndIfTimeIsUp() {
  if (MinutesLeft() >= minimumMinutes) return;
  pagePause = false;  // the call is over; no key is read any more
  WriteLine("(*** Time limit exceeded ***)");
  WriteLine("");
  if (endReason_.empty()) endReason_ = "time";
  Flush();
  throw ProgramEnd{0};
}

}  // namespace doorkit
