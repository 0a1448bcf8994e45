#pragma once
// Column work for the planet screens.
#include <string>
#include <string_view>

namespace doorkit {
class Door;
}

namespace planets {

// `text` followed by `fill` up to `width` characters; longer text is kept whole.
std::string FillRight(std::string_view text, std::size_t width, char fill);
// `text` with blanks in front up to `width` characters.
std::string RightAligned(std::string_view text, std::size_t width);
// Blanks until the local screen's cursor (counted from 1) is at `column` or beyond.
void PadToColumn(doorkit::Door& door, int column);

}  // namespace planets
