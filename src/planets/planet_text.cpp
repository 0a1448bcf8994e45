/*
 * Pads text with fill characters or blanks so that screen columns line up, without ever cutting
 * text that is too long.
 */
#include "planets/planet_text.h"

#include "doorkit/door.h"

namespace planets {

std::string FillRight(std::string_view text, std::size_t width, char fill) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), fill);
  return out;
}

std::string RightAligned(std::string_view text, std::size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out += text;
  return out;
}

void PadToColumn(doorkit::Door& door, int column) {
  const int at = door.CursorColumn();
  // The gap is positive here, so the cast cannot wrap: cursor 5, column 8 gives 3 blanks.
  if (at < column) door.WriteText(std::string(static_cast<std::size_t>(column - at), ' '));
}

}  // namespace planets
