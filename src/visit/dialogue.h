#pragma once
// The shape every dialogue shares: a heading in light cyan, prompts with the answer read
// in white, refusals as one light red line, and the default colour after each of them.
#include <cstdint>
#include <string>
#include <string_view>

namespace doorkit {
class Door;
}

namespace visit {

inline constexpr std::uint8_t kHeadingColor = 11;
inline constexpr std::uint8_t kRefusalColor = 12;
inline constexpr std::uint8_t kAnswerColor = 15;

// "<Move>" and the like, as one line in colour 11.
void ShowHeading(doorkit::Door& door, std::string_view heading);
// One line in colour 12, then the default colour.
void Refuse(doorkit::Door& door, std::string_view text);
// Shows the prompt in `promptColor` and reads a line in white, as typed; the default
// colour afterwards.
std::string Ask(doorkit::Door& door, std::string_view prompt, std::uint8_t promptColor);
// Blanks until the local cursor (counted from 1) is at `column` or beyond: the column
// layouts go by the sysop's screen.
void PadToColumn(doorkit::Door& door, int column);
// Ask, upper-cased: for commands and yes/no questions.
std::string AskUpper(doorkit::Door& door, std::string_view prompt, std::uint8_t promptColor);

}  // namespace visit
