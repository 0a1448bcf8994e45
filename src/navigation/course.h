#pragma once
// The autopilot that queues a course as moves, and asking for and showing a course.
#include <string_view>

#include "visit/course.h"

namespace visit {
struct Game;
}
namespace doorkit {
class Door;
}

namespace navigation {

void AutopilotCommand(visit::Game& g);
// Asks for a destination with `prompt` (colour 2), plots the course from the current
// sector and shows it; false after the refusal when the number or the course is no good.
bool AskAndPlotCourse(visit::Game& g, std::string_view prompt, int& destination, visit::Course& course);
// "The path from sector a to b: " and the course, as the autopilot and the probes show it.
void ShowCourse(doorkit::Door& door, int start, int destination, const visit::Course& course);

}  // namespace navigation
