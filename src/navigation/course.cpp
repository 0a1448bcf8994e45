// The course as the autopilot and the probes ask for it and show it.
#include "navigation/course.h"

#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace navigation {

// Entry 0 of the course is the start, already named in the heading, so the list runs from entry 1
// to the number of jumps: 10 - 12 - 40 - 7 is shown as 12 - 40 - 7.
void ShowCourse(doorkit::Door& door, int start, int destination, const visit::Course& course) {
  constexpr std::uint8_t kPathColor = 14;
  constexpr std::uint8_t kCourseColor = 15;
  door.WriteLine("");
  door.SetColor(kPathColor);
  door.WriteLine("The path from sector " + std::to_string(start) + " to " +
                 std::to_string(destination) + ": ");
  std::string path = "  ";
  for (int k = 1; k <= visit::CourseJumps(course); ++k) {
    if (k > 1) path += " - ";
    path += std::to_string(course[std::size_t(k)]);
  }
  door.SetColor(kCourseColor);
  door.WriteLine(path);
  door.WriteLine("");
}

// A number out of range leaves the caller's destination untouched, but after a failed plot it
// already holds the new sector, so callers must go by the result.
bool AskAndPlotCourse(visit::Game& g, std::string_view prompt, int& destination, visit::Course& course) {
  constexpr std::uint8_t kPromptColor = 2;
  const std::int32_t answer = doorkit::ParseNumber(visit::Ask(g.door, prompt, kPromptColor));
  if (answer < 1 || answer > store::kSectorCount) {
    visit::Refuse(g.door, "Invalid sector number!");
    return false;
  }
  destination = answer;
  const int start = g.store.currentSector;
  // The current sector is not refused as a destination here; the outcome is left to the plotting.
  if (!visit::PlotCourse(g.store, start, destination, course)) {
    visit::Refuse(g.door, "No solution.");
    return false;
  }
  ShowCourse(g.door, start, destination, course);
  return true;
}

}  // namespace navigation
