#pragma once
// Shortest courses between sectors: a search over the in-memory sector table that the
// autopilot, the probes and the trade macro share.
#include <array>
#include <cstdint>

namespace store {
class Store;
}

namespace visit {

inline constexpr int kCourseLength = 30;  // start plus at most 29 jumps
using Course = std::array<std::int16_t, kCourseLength>;

// True when a course of at most 29 jumps leads from `from` to `to`; reads only the
// in-memory sector table.
bool PlotCourse(store::Store& store, int from, int to, Course& course);
// Jumps of a plotted course: the filled entries after the start.
int CourseJumps(const Course& course);

}  // namespace visit
