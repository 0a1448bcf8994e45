// Course plotting on a real generated map: from sector 1 to every one of the 2000
// sectors in turn, timed per call. The map is drawn in memory; nothing touches a file.
#include <benchmark/benchmark.h>

#include <array>

#include "navigation/course.h"
#include "store/galaxy.h"
#include "store/random.h"
#include "store/store.h"
#include "testing/harness.h"

namespace {

void BM_PlotCourseFromSectorOne(benchmark::State& state) {
  harness::TestDoor test;
  store::Store store(test.door, ".", 1, 8);  // never opened
  std::array<store::SectorRecord, store::kSectorCount + 1> sectors{};
  store::Random random;
  random.Seed(19940305);
  store::GenerateSectorMap(sectors, random);
  for (int n = 1; n <= store::kSectorCount; ++n) store.Sector(n) = sectors[std::size_t(n)];

  navigation::Course course;
  int destination = 1;
  std::int64_t found = 0;
  for (auto _ : state) {
    found += navigation::PlotCourse(store, 1, destination, course) ? 1 : 0;
    benchmark::DoNotOptimize(course);
    destination = destination % store::kSectorCount + 1;
  }
  state.counters["found_share"] =
      benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlotCourseFromSectorOne)->Iterations(store::kSectorCount * 5);

}  // namespace
