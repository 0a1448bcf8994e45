// ANSI stripping for test assertions.
#include "testing/ansi_text.h"

namespace harness {

std::string StripAnsi(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\x1b') {
      out += bytes[i];
      continue;
    }
    if (i + 1 < bytes.size() && bytes[i + 1] == '[') {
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
        if (!out.empty() && out.back() != '\n') out.pop_back();
        break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace harness
