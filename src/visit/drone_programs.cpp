/*
 * Maps program numbers, counted from 1, to names in a zero-based table, with an empty view for
 * numbers outside it.
 */
#include "visit/drone_programs.h"

#include <array>

namespace visit {
namespace {

constexpr std::array<std::string_view, kProgramCount> kNames = {
    "Defensive", "Hostile", "Charge Toll", "Guard Planet", "Guard Planet/Port"};

}  // namespace

std::string_view ProgramName(int program) {
  if (program < 1 || program > kProgramCount) return {};
  return kNames[static_cast<std::size_t>(program - 1)];
}

}  // namespace visit
