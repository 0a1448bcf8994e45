// Number helpers shared by every dialogue.
#include "visit/numbers.h"

#include <cctype>
#include <cstdlib>

#include "doorkit/door.h"

namespace visit {
namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Length of the run of digits at `pos`.
std::size_t Digits(const std::string& text, std::size_t pos) {
  std::size_t n = 0;
  while (pos + n < text.size() && IsDigit(text[pos + n])) ++n;
  return n;
}

}  // namespace

std::string FormatNumber(store::Comp n) { return std::to_string(n); }

std::string FormatReal(long double x) { return FormatNumber(store::RoundComp(x)); }

store::Comp ParseComp(const std::string& text) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return 0;
  std::size_t end = text.find_last_not_of(' ') + 1;
  const std::string number = text.substr(begin, end - begin);
  // Only sign, digits, one decimal point and an exponent: strtold alone would also take
  // hexadecimal, "inf" and "nan".
  std::size_t pos = 0;
  if (pos < number.size() && (number[pos] == '+' || number[pos] == '-')) ++pos;
  const std::size_t whole = Digits(number, pos);
  pos += whole;
  std::size_t fraction = 0;
  if (pos < number.size() && number[pos] == '.') {
    fraction = Digits(number, pos + 1);
    pos += 1 + fraction;
  }
  if (whole + fraction == 0) return 0;
  if (pos < number.size() && (number[pos] == 'e' || number[pos] == 'E')) {
    std::size_t exp = pos + 1;
    if (exp < number.size() && (number[exp] == '+' || number[exp] == '-')) ++exp;
    const std::size_t expDigits = Digits(number, exp);
    if (expDigits == 0) return 0;
    pos = exp + expDigits;
  }
  if (pos != number.size()) return 0;
  return store::RoundComp(std::strtold(number.c_str(), nullptr));
}

store::Comp ReadNumber(doorkit::Door& door) { return ParseComp(door.ReadLine()); }

store::Comp AddComp(store::Comp a, store::Comp b) {
  // long double holds every comp exactly, so only the final rounding can saturate.
  return store::RoundComp(static_cast<long double>(a) + static_cast<long double>(b));
}

}  // namespace visit
