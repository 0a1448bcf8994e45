// The scripted caller, keyboard, clock and waiter.
#include "testing/fakes.h"

namespace harness {

void ScriptedPort::Type(std::string_view keys) {
  // The unsigned cast keeps bytes from 0x80 up positive, so none of them can be confused with the
  // -1 for no input.
  for (char c : keys) input_.push_back(static_cast<std::uint8_t>(c));
}

void ScriptedPort::Send(std::string_view bytes) {
  received_ += bytes;
  // Sent bytes are recorded twice, so a test can tell what was merely sent from what has been
  // flushed.
  unflushed_ += bytes;
}

void ScriptedPort::Flush() {
  flushed_ += unflushed_;
  unflushed_.clear();
  ++flushCount_;
}

int ScriptedPort::Receive() {
  if (input_.empty()) return -1;
  const int byte = input_.front();
  input_.pop_front();
  return byte;
}

void ScriptedTerminal::Type(std::string_view keys) {
  for (char c : keys) input_.push_back(static_cast<std::uint8_t>(c));
}

// An extended key takes two reads: first 0, then its scan code.
void ScriptedTerminal::TypeExtended(std::uint8_t scanCode) {
  input_.push_back(0);
  input_.push_back(scanCode);
}

int ScriptedTerminal::ReadKey() {
  if (input_.empty()) return -1;
  const int key = input_.front();
  input_.pop_front();
  return key;
}

FakeClock::FakeClock() {
  now_.year = 2024;
  now_.month = 1;
  now_.day = 10;
  // Weekdays count from Sunday as 0, so the clock starts on a Wednesday.
  now_.weekday = 3;
  now_.hour = 10;
}

// The date stays as it is, even when the new time is earlier than the old one.
void FakeClock::SetTime(int hour, int minute, int second) {
  now_.hour = hour;
  now_.minute = minute;
  now_.second = second;
  now_.hundredths = 0;
}

void FakeClock::Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  slept_ += milliseconds;
  Advance(milliseconds);
}

namespace {
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // February has 29 days in 2000 but 28 in 1900, because a century year must divide by 400.
  return month == 2 && leap ? 29 : kDays[(month - 1) % 12];
}
}  // namespace

void FakeClock::Advance(std::int64_t milliseconds) {
  constexpr std::int64_t kDay = 24LL * 3600 * 100;
  std::int64_t hundredths = ((now_.hour * 60LL + now_.minute) * 60 + now_.second) * 100 + now_.hundredths;
  // The clock works in hundredths of a second, so a remainder under ten milliseconds is dropped:
  // 15 ms adds one hundredth.
  hundredths += milliseconds / 10;
  // One round for each midnight passed. From 23:59:59.50, adding 1000 ms gives 8640050 hundredths;
  // taking off a day of 8640000 leaves 00:00:00.50 on the next date.
  for (; hundredths >= kDay; hundredths -= kDay) {
    now_.weekday = (now_.weekday + 1) % 7;
    if (++now_.day > DaysInMonth(now_.year, now_.month)) {
      now_.day = 1;
      if (++now_.month > 12) {
        now_.month = 1;
        ++now_.year;
      }
    }
  }
  now_.hundredths = static_cast<int>(hundredths % 100);
  now_.second = static_cast<int>(hundredths / 100 % 60);
  now_.minute = static_cast<int>(hundredths / 6000 % 60);
  now_.hour = static_cast<int>(hundredths / 360000);
}

// Never really blocks. It returns when input is ready, lets a limited run of short waits pass on
// the fake clock, and otherwise throws, so a test whose script has run out ends instead of
// hanging.
void ScriptWaiter::Wait(const doorkit::CallerPort* port, const doorkit::SysopTerminal& terminal, int timeoutMs) {
  ++waits_;
  if (terminate_) return;
  // A null port, or one of another type, gives null here and counts as not ready.
  const auto* scriptedPort = dynamic_cast<const ScriptedPort*>(port);
  const auto* scriptedTerminal = dynamic_cast<const ScriptedTerminal*>(&terminal);
  // A dropped carrier counts as ready too, so that the code waiting gets to notice it.
  const bool portReady = scriptedPort != nullptr && (scriptedPort->HasInput() || !scriptedPort->CarrierUp());
  const bool terminalReady = scriptedTerminal != nullptr && scriptedTerminal->HasInput();
  if (portReady || terminalReady) {
    shortWaits_ = 0;
    return;
  }
  // Found input resets the count, so only short waits in an unbroken row use up the allowance.
  if (timeoutMs <= kShortWaitMs && shortWaits_ < kShortWaitsInARow) {
    ++shortWaits_;
    if (clock_ != nullptr) clock_->Advance(timeoutMs);
    return;
  }
  throw InputExhausted();
}

}  // namespace harness
