/*
 * Writes prompts, headings and refusals to the door and turns typed answers into commands, words
 * or amounts. Ask is the base of the reading helpers: AskUpper, AskWord and AskNumber convert its
 * line, and AskYes, AskAmount and NumberedLoop build on those. Colours are state of the door, so
 * Ask and Refuse put the default back, while ShowHeading and OpenDialogue leave theirs set for
 * what follows.
 */
#include "visit/dialogue.h"

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace visit {

void ShowHeading(doorkit::Door& door, std::string_view heading) {
  door.SetColor(kHeadingColor);
  door.WriteLine(heading);
}

void Refuse(doorkit::Door& door, std::string_view text) {
  door.SetColor(kRefusalColor);
  door.WriteLine(text);
  door.SetColor(door.DefaultColor());
}

std::string Ask(doorkit::Door& door, std::string_view prompt, std::uint8_t promptColor) {
  door.SetColor(promptColor);
  door.WriteText(prompt);
  door.SetColor(kAnswerColor);
  std::string answer = door.ReadLine();
  door.SetColor(door.DefaultColor());
  return answer;
}

void PadToColumn(doorkit::Door& door, int column) {
  const int at = door.CursorColumn();
  // At column 15 with 20 wanted this writes five blanks; the test also keeps the count from going
  // negative.
  if (at < column) door.WriteText(std::string(static_cast<std::size_t>(column - at), ' '));
}

std::string AskUpper(doorkit::Door& door, std::string_view prompt, std::uint8_t promptColor) {
  return doorkit::UpperCase(Ask(door, prompt, promptColor));
}


std::string Fitted(std::string_view text, std::size_t width) {
  return doorkit::FillRight(text.substr(0, width), width);
}

std::string RightAligned(store::Comp n, std::size_t width) {
  return doorkit::RightAligned(FormatNumber(n), width);
}

void OpenDialogue(doorkit::Door& door, std::string_view heading, std::uint8_t color) {
  ShowHeading(door, heading);
  door.SetColor(color);
  door.WriteLine("");
}

std::uint16_t AskWord(doorkit::Door& door, std::string_view prompt, std::uint8_t color) {
  // Only the low 16 bits are kept, so a parsed 70000 becomes 4464 and -1 becomes 65535.
  return static_cast<std::uint16_t>(doorkit::ParseNumber(Ask(door, prompt, color)) & 0xFFFF);
}

store::Comp AskNumber(doorkit::Door& door, std::string_view prompt, std::uint8_t color) {
  return ParseComp(Ask(door, prompt, color));
}

std::optional<store::Comp> AskAmount(doorkit::Door& door, std::string_view prompt,
                                     std::uint8_t color, store::Comp most,
                                     std::string_view tooMuch, std::uint8_t doneColor) {
  const store::Comp q = AskNumber(door, prompt, color);
  // An empty or unreadable line parses as 0 and so aborts too. With `most` below 1, an amount of 1
  // or more gets `tooMuch`.
  if (q < 1) {
    Refuse(door, "<Abort>");
    return std::nullopt;
  }
  if (q > most) {
    Refuse(door, tooMuch);
    return std::nullopt;
  }
  door.SetColor(doneColor);
  door.WriteLine("Done.");
  door.SetColor(door.DefaultColor());
  return q;
}

bool AskYes(doorkit::Door& door, std::string_view prompt, std::uint8_t color) {
  return AskUpper(door, prompt, color) == "Y";
}

void NumberedLoop(visit::Game& g, std::string_view prompt, std::uint8_t color, int count,
                  const std::function<void()>& showList, const std::function<void(int)>& choose) {
  for (;;) {
    g.door.WriteLine("");
    const std::string answer = AskUpper(g.door, prompt, color);
    if (answer == "Q") return;
    if (answer == "L") {
      showList();
      continue;
    }
    const std::int32_t n = doorkit::ParseNumber(answer);
    // `count` is fixed for the whole loop, so `choose` gets numbers from the range known at the
    // start.
    if (n >= 1 && n <= count) choose(static_cast<int>(n));
  }
}

}  // namespace visit
