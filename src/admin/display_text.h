#pragma once
// Game text (code page 437 bytes) for the sysop's UTF-8 terminal and scripts, and back.
#include <optional>
#include <string>
#include <string_view>

#include "store/comp.h"

namespace admin {

// Every byte as the PC shows it, control bytes as their glyphs, so a name can never
// send escape sequences to the sysop's terminal.
std::string Utf8FromCp437(std::string_view text);
// nullopt when the text is not UTF-8 or holds a character code page 437 lacks.
std::optional<std::string> Cp437FromUtf8(std::string_view text);
// A name as players see it: proper case, in UTF-8.
std::string DisplayName(std::string_view cp437);

// A whole decimal number, optionally signed; nullopt for anything else or overflow.
std::optional<store::Comp> ParseComp(std::string_view text);

// `text` cut or filled with blanks to `width` characters (UTF-8 aware).
std::string Column(std::string_view utf8, std::size_t width);

}  // namespace admin
