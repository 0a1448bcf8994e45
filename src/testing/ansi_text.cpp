// ANSI stripping for test assertions.
#include "testing/ansi_text.h"

namespace harness {

// A lone ESC is dropped and the byte after it stays. A sequence cut off at the end of the input is
// dropped as well.
std::string StripAnsi(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\x1b') {
      out += bytes[i];
      continue;
    }
    if (i + 1 < bytes.size() && bytes[i + 1] == '[') {
      // Skips ESC and the bracket, then stops on the final byte, which the outer loop steps over.
      i += 2;
      while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7E)) ++i;
    }
  }
  return out;
}

std::string PlainText(std::string_view bytes) {
  std::string out;
  for (char c : StripAnsi(bytes)) {
    switch (c) {
      case '\r': case '\a': case '\f': break;
      case '\b':
        // At the start of a line there is nothing to take back: "ab\bc" gives "ac", but a
        // backspace after a newline does nothing.
        if (!out.empty() && out.back() != '\n') out.pop_back();
        break;
      default: out += c;
    }
  }
  return out;
}

void AppendPlainText(std::string& out, std::string& pending, std::string_view data) {
  // A sequence cut off earlier is scanned again from its ESC, so "\x1b[3" followed by "1mHi" adds
  // just "Hi".
  std::string bytes = pending + std::string(data);
  pending.clear();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\x1b') {
      if (c != '\r') out += c;
      continue;
    }
    std::size_t j = i + 1;
    if (j >= bytes.size()) {
      pending = bytes.substr(i);
      return;
    }
    if (bytes[j] == '[' || bytes[j] == '(' || bytes[j] == ')') {
      ++j;
      while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7e && bytes[j] != '[')) ++j;
      if (j >= bytes.size()) {
        pending = bytes.substr(i);
        return;
      }
    }
    // Continues after the final byte, or after the single byte that follows ESC in a two-byte
    // sequence.
    i = j;
  }
}

}  // namespace harness
