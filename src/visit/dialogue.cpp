#include "visit/dialogue.h"

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"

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
  if (at < column) door.WriteText(std::string(static_cast<std::size_t>(column - at), ' '));
}

std::string AskUpper(doorkit::Door& door, std::string_view prompt, std::uint8_t promptColor) {
  return doorkit::UpperCase(Ask(door, prompt, promptColor));
}

}  // namespace visit
