#pragma once
// The plain text files the game reads at start-up (GAME.CTL, PORTNAME.TXT) and the
// progress lines it prints meanwhile.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace doorkit {
class Door;
}

namespace store {

inline constexpr std::size_t kMaxTextLine = 255;

// The lines of a text file as the game has always read them: LF or CR LF ends a line,
// a Ctrl-Z ends the file, a line keeps its first 255 characters. nullopt when the file
// cannot be opened (errno says why).
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

// A start-up progress line on the local screen: a white " \xFE ", the text in green,
// then a line end, or a carriage return for a line that later output overwrites.
void ShowProgress(doorkit::Door& door, std::string_view text, bool inPlace = false);

}  // namespace store
