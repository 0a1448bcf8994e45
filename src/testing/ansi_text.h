#pragma once
// Plain text of what the caller received, for assertions on wording.
#include <string>
#include <string_view>

namespace harness {

// Drops ESC "[" ... final sequences and stray ESC bytes; every other byte is kept.
std::string StripAnsi(std::string_view bytes);
// StripAnsi, then as a simple terminal shows it: CR, bells and form feeds dropped,
// a backspace takes back the character before it on the same line.
std::string PlainText(std::string_view bytes);
// For a stream read in pieces: appends `data` to `out` without ESC "[" ... final, ESC "("
// / ESC ")" and two-byte ESC sequences, and without CR; `pending` carries a sequence cut
// off at the end of a piece to the next call.
void AppendPlainText(std::string& out, std::string& pending, std::string_view data);
// Whether `text` holds `part`.
inline bool Has(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace harness
