// Course plotting on a real generated map, from sector 1 to every one of the 2000
// sectors in turn, against its floor: a plain queue breadth-first search over the same
// in-memory warps. Nothing touches a file.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "store/galaxy.h"
#include "store/random.h"
#include "store/store.h"
#include "testing/harness.h"
#include "visit/course.h"

namespace {

using Sectors = std::array<store::SectorRecord, store::kSectorCount + 1>;

// The fixed seed gives both benchmarks the same map, without which their ratio would compare
// different searches. Index 0 is spare, so a sector's number is its index.
std::unique_ptr<Sectors> MakeMap() {
  auto sectors = std::make_unique<Sectors>();
  store::Random random;
  random.Seed(19940305);
  store::GenerateSectorMap(*sectors, random);
  return sectors;
}

void BM_PlotCourseFromSectorOne(benchmark::State& state) {
  harness::TestDoor test;
  store::Store store(test.door, ".", 1, 8);  // never opened
  const auto sectors = MakeMap();
  // The search reads its warps from the store's memory, so copying the map in stands in for
  // opening files.
  for (int n = 1; n <= store::kSectorCount; ++n) store.Sector(n) = (*sectors)[std::size_t(n)];

  visit::Course course;
  int destination = 1;
  std::int64_t found = 0;
  for (auto _ : state) {
    found += visit::PlotCourse(store, 1, destination, course) ? 1 : 0;
    benchmark::DoNotOptimize(course);
    // Steps through 1 to kSectorCount and wraps: at the last sector the remainder is 0 and the
    // next destination is 1.
    destination = destination % store::kSectorCount + 1;
  }
  state.counters["found_share"] =
      benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
// Five whole rounds of destinations, so near and far sectors weigh equally in the average.
BENCHMARK(BM_PlotCourseFromSectorOne)->Iterations(store::kSectorCount * 5);

// The floor: each reached sector queued once, stopping at the destination, and the path
// read back.
bool BreadthFirst(const Sectors& sectors, int from, int to, visit::Course& course) {
  // 0 means not reached yet, which works because sector numbers begin at 1.
  std::array<std::int16_t, store::kSectorCount + 1> cameFrom{};
  std::array<std::int16_t, store::kSectorCount> queue{};
  std::size_t head = 0, tail = 0;
  queue[tail++] = static_cast<std::int16_t>(from);
  bool found = false;
  while (head < tail && !found) {
    const int s = queue[head++];
    for (std::int16_t warp : sectors[std::size_t(s)].warps) {
      if (warp < 1 || cameFrom[std::size_t(warp)] != 0) continue;
      cameFrom[std::size_t(warp)] = static_cast<std::int16_t>(s);
      if (warp == to) found = true;
      // The start is not marked as reached at first, so a warp back to it queues it a second time;
      // the check keeps that extra entry inside the array.
      if (tail < queue.size()) queue[tail++] = warp;
    }
  }
  // The caller reuses one course, so the previous path is cleared even when nothing is found.
  course.fill(0);
  if (!found) return false;
  int length = 0;
  // Walks back from the destination and leaves out the start: a path 1, 5, 9 is stored as 9, 5 and
  // then zeros.
  for (int s = to; s != from && length < visit::kCourseLength; s = cameFrom[std::size_t(s)])
    course[std::size_t(length++)] = static_cast<std::int16_t>(s);
  return true;
}

// Same map, destinations and iteration count as the benchmark above, so found_share can be
// compared as well as the time.
void BM_PlainBreadthFirst(benchmark::State& state) {
  const auto sectors = MakeMap();
  visit::Course course;
  int destination = 1;
  std::int64_t found = 0;
  for (auto _ : state) {
    found += BreadthFirst(*sectors, 1, destination, course) ? 1 : 0;
    benchmark::DoNotOptimize(course);
    destination = destination % store::kSectorCount + 1;
  }
  state.counters["found_share"] =
      benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlainBreadthFirst)->Iterations(store::kSectorCount * 5);

}  // namespace
