#pragma once
// The kit's keys in the control file, one line at a time. Pure: no I/O, so the line
// reader can be tested and fuzzed on its own.
#include <string>
#include <string_view>

#include "doorkit/door_config.h"

namespace doorkit {

// The n-th (1-based) word of a line, upper-cased; "" when there is none. Blanks and
// tabs separate words.
std::string NextWord(std::string_view line, int n);
// 0 for a comment or empty line, else the number of words among the first three.
int WordCount(std::string_view line);
// Empty, or ";" as its first or second character.
bool IsControlComment(std::string_view line);
// Applies one line's key to the settings; keys of other readers are ignored. False when
// the line is bad (an unknown BBSTYPE, STATUS or UTF8 value), which stops the program.
// A numeric key whose value is not a number keeps its value and sets *notANumber.
bool ApplyControlLine(DoorConfig& config, std::string_view line, bool* notANumber = nullptr);

}  // namespace doorkit
