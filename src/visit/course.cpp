// Shortest courses along the one-way warps, level by level over the whole sector range.
// The search touches each sector once per level and at most 30 levels, reading only the
// in-memory sector table.
#include "visit/course.h"

#include "store/store.h"

namespace visit {
namespace {
constexpr int kLevelLimit = kCourseLength;  // a course found at this level is too long

struct CourseEntry {
  std::int16_t fromSector = 0;
  std::uint8_t jumps = 0;  // 0: not reached yet
};
using CourseTable = std::array<CourseEntry, store::kSectorCount + 1>;

// Marks the unmarked warp targets of `sector` as reached from it at `jumps`.
void Expand(store::Store& store, CourseTable& table, int sector, int jumps) {
  for (std::int16_t warp : store.Sector(sector).warps) {
    if (warp < 1 || warp > store::kSectorCount) continue;
    CourseEntry& entry = table[std::size_t(warp)];
    if (entry.jumps != 0) continue;
    entry.fromSector = static_cast<std::int16_t>(sector);
    entry.jumps = static_cast<std::uint8_t>(jumps);
  }
}

bool IsSector(int n) { return n >= 1 && n <= store::kSectorCount; }
}  // namespace

bool PlotCourse(store::Store& store, int from, int to, Course& course) {
  course.fill(0);
  if (!IsSector(from) || !IsSector(to)) return false;
  CourseTable table{};
  // The start itself stays unmarked so a cycle can lead back to it.
  Expand(store, table, from, 1);
  int level = 0;
  bool found = false;
  while (!found && level < kLevelLimit) {
    ++level;
    // Lower sector numbers claim their targets first: that is the tie-break between
    // courses of equal length.
    for (int s = 1; s <= store::kSectorCount; ++s) {
      if (table[std::size_t(s)].jumps != level) continue;
      if (s == to) found = true;
      Expand(store, table, s, level + 1);
    }
  }
  if (!found || level >= kLevelLimit) return false;
  int sector = to;
  for (int k = level + 1; k >= 1; --k) {
    course[std::size_t(k - 1)] = static_cast<std::int16_t>(sector);
    sector = table[std::size_t(sector)].fromSector;
  }
  return true;
}

int CourseJumps(const Course& course) {
  int jumps = 0;
  while (jumps + 1 < kCourseLength && course[std::size_t(jumps + 1)] != 0) ++jumps;
  return jumps;
}

}  // namespace visit
