#pragma once
// The PC character set (code page 437) against Unicode, for drawing the local screen on
// a modern terminal and for reading what the sysop types there.
#include <cstdint>
#include <string>
#include <string_view>

namespace doorkit {

// The character a PC shows for the byte (control bytes as their screen glyphs, 0 blank).
char32_t Cp437ToUnicode(std::uint8_t byte);
// The nearest plain ASCII look-alike, for terminals that cannot show Unicode.
char Cp437ToAscii(std::uint8_t byte);
// The byte that shows `ch`; ASCII maps to itself; -1 when the set has no such character.
int UnicodeToCp437(char32_t ch);

// Caller output for a UTF-8 terminal: ASCII, control bytes included, goes unchanged;
// every byte from 128 up becomes the UTF-8 form of its PC character.
std::string Cp437ToUtf8(std::string_view bytes);

// A UTF-8 caller's keys back to PC bytes, one byte at a time: a character the PC set
// lacks becomes "?", a sequence that breaks off is dropped.
class Utf8ToCp437 {
 public:
  // The PC byte once a character is complete; -1 while one is still being collected.
  int Feed(std::uint8_t byte);

 private:
  char32_t partial_ = 0;
  int missing_ = 0;
};

}  // namespace doorkit
