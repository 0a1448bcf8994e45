#pragma once
// Time of day and delays, behind an interface so tests can run on a fake clock.
#include <cstdint>

namespace doorkit {

struct DateTime {
  int year = 1980;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int weekday = 0;  // 0 = Sunday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Local date and time of day now.
  virtual DateTime Now() = 0;
  // Pauses for the given time (a fake clock only advances).
  virtual void Sleep(int milliseconds) = 0;
};

}  // namespace doorkit
