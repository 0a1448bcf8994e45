/*
 * Builds the date and time as fixed-width text, reducing every number to two digits.
 */
#include "visit/date_text.h"

#include <array>

namespace visit {
namespace {

std::string TwoDigits(int n) {
  // The second % also brings negative numbers into 0 to 99: 1994 gives 94, and -1 gives 99.
  n = ((n % 100) + 100) % 100;
  return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

std::string DateTimeText(const doorkit::DateTime& when) {
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // A month outside 1 to 12 shows as Jan, which keeps the index in range.
  const int month = when.month >= 1 && when.month <= 12 ? when.month : 1;
  return TwoDigits(when.day) + " " + kMonths[static_cast<std::size_t>(month - 1)] + " " +
         TwoDigits(when.year) + "  " + TwoDigits(when.hour) + ":" + TwoDigits(when.minute) + ":" +
         TwoDigits(when.second);
}

}  // namespace visit
