#pragma once
// Shortest courses between sectors, and the autopilot that queues them as moves.
#include <array>
#include <cstdint>

struct Game;
namespace doorkit {
class Door;
}
namespace store {
class Store;
}

namespace navigation {

inline constexpr int kCourseLength = 30;  // start plus at most 29 jumps
using Course = std::array<std::int16_t, kCourseLength>;

// True when a course of at most 29 jumps leads from `from` to `to`; reads only the
// in-memory sector table.
bool PlotCourse(store::Store& store, int from, int to, Course& course);
void AutopilotCommand(Game& g);
// Jumps of a plotted course: the filled entries after the start.
int CourseJumps(const Course& course);
// "The path from sector a to b: " and the course, as the autopilot and the probes show it.
void ShowCourse(doorkit::Door& door, int start, int destination, const Course& course);

}  // namespace navigation
