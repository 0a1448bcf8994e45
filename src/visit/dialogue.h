#pragma once
// The shape every dialogue shares: a heading in light cyan, prompts with the answer read
// in white, refusals as one light red line, and the default colour after each of them.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "doorkit/text_helpers.h"
#include "store/comp.h"

namespace visit {
struct Game;
}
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

// The text cut to `width` and filled with blanks to it.
std::string Fitted(std::string_view text, std::size_t width);
// The text with blanks in front up to `width`; longer texts are kept whole.
using doorkit::RightAligned;
std::string RightAligned(store::Comp n, std::size_t width);

// A dialogue's heading, then an empty line in `color`.
void OpenDialogue(doorkit::Door& door, std::string_view heading, std::uint8_t color);


// The prompt in `color`, a typed line in white read as ReadWord does (16 bits), and
// as ReadNumber does.
std::uint16_t AskWord(doorkit::Door& door, std::string_view prompt, std::uint8_t color);
store::Comp AskNumber(doorkit::Door& door, std::string_view prompt, std::uint8_t color);
// An amount from 1 to `most`, asked with `prompt`: "<Abort>" below 1, `tooMuch` above
// `most`, else "Done." in `doneColor` and the amount.
std::optional<store::Comp> AskAmount(doorkit::Door& door, std::string_view prompt,
                                     std::uint8_t color, store::Comp most,
                                     std::string_view tooMuch, std::uint8_t doneColor);
// Yes only for "Y".
bool AskYes(doorkit::Door& door, std::string_view prompt, std::uint8_t color);

// A numbered browsing loop: an empty line and `prompt` until the answer is "Q"; "L"
// runs `showList`; a number from 1 to `count` goes to `choose`; anything else is ignored.
void NumberedLoop(visit::Game& g, std::string_view prompt, std::uint8_t color, int count,
                  const std::function<void()>& showList, const std::function<void(int)>& choose);

}  // namespace visit
