// Shared pieces of the SOL dialogues.
#include "equipment/sol_dialogue.h"

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "equipment/numbers.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace equipment {

// Formats column texts and turns typed lines into checked answers. AskWord and AskNumber parse
// what visit::Ask returns, and AskAmount builds on AskNumber, adding the bounds and the closing
// message. AskYes and NumberedLoop compare the text from visit::AskUpper instead, the loop going
// on until it reads "Q". AddComp adds in long double and leaves it to RoundComp to bring the sum
// back into range.
std::string Fitted(std::string_view text, std::size_t width) {
  return doorkit::FillRight(text.substr(0, width), width);
}

std::string RightAligned(store::Comp n, std::size_t width) {
  return doorkit::RightAligned(FormatNumber(n), width);
}

void OpenDialogue(doorkit::Door& door, std::string_view heading, std::uint8_t color) {
  visit::ShowHeading(door, heading);
  door.SetColor(color);
  door.WriteLine("");
}

void ShowMenuHelp(doorkit::Door& door, std::span<const char* const> lines) {
  visit::ShowHeading(door, "<Help>");
  door.SetColor(visit::kAnswerColor);
  door.WriteLine("");
  for (const char* line : lines) door.WriteLine(line);
  door.SetColor(door.DefaultColor());
}

std::uint16_t AskWord(doorkit::Door& door, std::string_view prompt, std::uint8_t color) {
  // Only the low 16 bits survive: a parsed 65537 becomes 1 and -1 becomes 65535. A range check on
  // the result therefore sees the reduced number.
  return static_cast<std::uint16_t>(doorkit::ParseNumber(visit::Ask(door, prompt, color)) & 0xFFFF);
}

store::Comp AskNumber(doorkit::Door& door, std::string_view prompt, std::uint8_t color) {
  return ParseComp(visit::Ask(door, prompt, color));
}

std::optional<store::Comp> AskAmount(doorkit::Door& door, std::string_view prompt,
                                     std::uint8_t color, store::Comp most,
                                     std::string_view tooMuch, std::uint8_t doneColor) {
  const store::Comp q = AskNumber(door, prompt, color);
  // This comes before the upper limit, so 0 aborts even if `most` is negative. With `most` at -10,
  // an answer of 1 passes here and is refused below.
  if (q < 1) {
    visit::Refuse(door, "<Abort>");
    return std::nullopt;
  }
  if (q > most) {
    visit::Refuse(door, tooMuch);
    // Both empty results look alike to the caller, but the player has already been told which one
    // it was.
    return std::nullopt;
  }
  door.SetColor(doneColor);
  door.WriteLine("Done.");
  door.SetColor(door.DefaultColor());
  return q;
}

bool AskYes(doorkit::Door& door, std::string_view prompt, std::uint8_t color) {
  return visit::AskUpper(door, prompt, color) == "Y";
}

void NumberedLoop(Game& g, std::string_view prompt, std::uint8_t color, int count,
                  const std::function<void()>& showList, const std::function<void(int)>& choose) {
  for (;;) {
    g.door.WriteLine("");
    const std::string answer = visit::AskUpper(g.door, prompt, color);
    if (answer == "Q") return;
    if (answer == "L") {
      showList();
      continue;
    }
    const std::int32_t n = doorkit::ParseNumber(answer);
    // The number is passed on counted from 1, so a callback that uses it as an index must subtract
    // 1.
    if (n >= 1 && n <= count) choose(static_cast<int>(n));
  }
}

store::Comp AddComp(store::Comp a, store::Comp b) {
  // long double holds every comp exactly, so only the final rounding can saturate.
  return store::RoundComp(static_cast<long double>(a) + static_cast<long double>(b));
}

}  // namespace equipment
