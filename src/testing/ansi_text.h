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

}  // namespace harness
