// String conversions and the two file helpers every dialogue uses.
#include "doorkit/text_helpers.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "doorkit/program_end.h"

namespace doorkit {

namespace {

// Upper and Lower change ASCII letters only; other bytes pass through, whatever the locale.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsNamePart(char previous) {
  switch (previous) {
    case ' ': case ',': case '-': case '.': case ':': case ';': case '_': return true;
    default: return false;
  }
}

int DigitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  // A digit too large for the base is refused too: 'a' is 10, valid in base 16 but -1 in base 10.
  return value < base ? value : -1;
}

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Upper(c);
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

std::string ProperName(std::string_view text) {
  std::string out = LowerCase(text);
  // Also keeps out[0] below from being touched on empty text.
  if (out.size() <= 2) return out;
  out[0] = Upper(out[0]);
  for (std::size_t i = 1; i < out.size(); ++i)
    if (StartsNamePart(out[i - 1])) out[i] = Upper(out[i]);
  return out;
}

std::string IntToText(std::int16_t n) { return std::to_string(n); }
std::string WordToText(std::uint16_t n) { return std::to_string(n); }

// A result of 0 may be a typed zero or unreadable text; TryParseNumber tells them apart.
std::int32_t ParseNumber(std::string_view text) { return TryParseNumber(text).value_or(0); }

// Reads blanks, sign, "$" and digits in that order: " -$1F" sets negative and base 16, forms 1 *
// 16 + 15 = 31 and gives -31. Blanks after the number make it invalid.
std::optional<std::int32_t> TryParseNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  // Nothing is left after the prefix, as in "", "-" or "$", so there is no number.
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    // Checking after each digit keeps the 64-bit value far from overflow. The sign is not yet
    // applied, so -2147483648 is refused although it would fit.
    if (value > INT32_MAX) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

bool FileExists(const std::string& name) {
  std::error_code error;
  // On some platforms a stream opens a directory without complaint, so directories are ruled out
  // first. A file that exists but cannot be opened for reading counts as absent.
  if (std::filesystem::is_directory(name, error)) return false;
  std::ifstream file(name, std::ios::binary);
  return file.is_open();
}

void EraseFile(const std::string& name) {
  if (std::remove(name.c_str()) != 0) throw FatalFileError(name, "erase", errno);
}

std::string FillRight(std::string_view text, std::size_t width, char fill) {
  std::string out(text);
  // The comparison guards the unsigned subtraction, which would wrap to a huge count for longer
  // text.
  if (out.size() < width) out.append(width - out.size(), fill);
  return out;
}

std::string RightAligned(std::string_view text, std::size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out += text;
  return out;
}

}  // namespace doorkit
