/*
 * Writes a menu's help lines to the door; the help screen sets heading and colour around the plain
 * line writer, which leaves the colour alone.
 */
#include "visit/command_table.h"

#include "doorkit/door.h"
#include "visit/dialogue.h"

namespace visit {

void WriteLines(doorkit::Door& door, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) door.WriteLine(line);
}

void ShowHelpScreen(doorkit::Door& door, std::span<const std::string_view> lines) {
  ShowHeading(door, "<Help>");
  door.SetColor(kAnswerColor);
  door.WriteLine("");
  WriteLines(door, lines);
  door.SetColor(door.DefaultColor());
}

}  // namespace visit
