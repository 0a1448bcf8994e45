#pragma once
// The PC character set (code page 437) against Unicode, for drawing the local screen on
// a modern terminal and for reading what the sysop types there.
#include <cstdint>

namespace doorkit {

// The character a PC shows for the byte (control bytes as their screen glyphs, 0 blank).
char32_t Cp437ToUnicode(std::uint8_t byte);
// The nearest plain ASCII look-alike, for terminals that cannot show Unicode.
char Cp437ToAscii(std::uint8_t byte);
// The byte that shows `ch`; ASCII maps to itself; -1 when the set has no such character.
int UnicodeToCp437(char32_t ch);

}  // namespace doorkit
