#pragma once
// Pieces the SOL store's and menu's dialogues share: the numbered browsing loop, column
// texts and money sums that cannot overflow.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "doorkit/text_helpers.h"
#include "store/comp.h"

struct Game;
namespace doorkit {
class Door;
}

namespace equipment {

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

// The store's numbered loop: an empty line and `prompt` until the answer is "Q"; "L"
// runs `showList`; a number from 1 to `count` goes to `choose`; anything else is ignored.
void NumberedLoop(Game& g, std::string_view prompt, std::uint8_t color, int count,
                  const std::function<void()>& showList, const std::function<void(int)>& choose);

// a + b; a sum beyond the comp range stops at its end instead of wrapping.
store::Comp AddComp(store::Comp a, store::Comp b);

}  // namespace equipment
