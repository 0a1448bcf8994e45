// The daily run (/M) on a busy galaxy, against its floor: every record it reads and
// writes touched once.
#include <benchmark/benchmark.h>

#include <string>

#include "busy_galaxy.h"
#include "maintenance/maintenance.h"
#include "store/store.h"
#include "store/test_record_writer.h"
#include "testing/harness.h"
#include "testing/test_node.h"
#include "visit/game.h"

namespace {

// The node that populated the galaxy marked every sector it wrote as changed for itself
// too, so the first run re-reads them all and the figure would depend on how many runs
// share that once-only cost. Caught up once, every run does the same work.
void CatchUpOnSectors(store::Store& s) {
  s.PollSectorChanges();
  s.batchSectors = true;
  for (int n = 1; n <= store::kSectorCount; ++n) s.RefreshSector(n);
  s.batchSectors = false;
}

void BM_DailyRunBusy(benchmark::State& state) {
  bench::BusyGalaxy galaxy;
  CatchUpOnSectors(galaxy.store());
  for (auto _ : state) {
    state.PauseTiming();
    galaxy.Reset();
    state.ResumeTiming();
    maintenance::RunMaintenance(galaxy.game());
  }
}
BENCHMARK(BM_DailyRunBusy)->Unit(benchmark::kMillisecond);

// The floor: each player, port and colony record read and written once (a colony write
// also stores its value), and both news files read and written once whole.
void BM_DailyRunFloor(benchmark::State& state) {
  bench::BusyGalaxy galaxy;
  store::Store& s = galaxy.store();
  const harness::TempGameDir& dir = galaxy.dir();
  for (auto _ : state) {
    state.PauseTiming();
    galaxy.Reset();
    state.ResumeTiming();
    for (int n = 1; n <= store::kPlayerCount; ++n) {
      store::PlayerRecord rec;
      s.ReadPlayer(n, rec);
      store::RecordWriter(s).WritePlayer(n, rec);
    }
    for (int n = 1; n <= store::kSectorCount; ++n) {
      if (!s.SectorHas(n, store::kFlagPort) && !s.SectorHas(n, store::kFlagColony)) continue;
      store::ColonyRecord rec;
      s.ReadColony(n, rec);
      store::RecordWriter(s).WriteColony(n, rec);
    }
    for (const char* name : {"NEWS.VTL", "USERNEWS.VTL"}) dir.Write(name, dir.Read(name));
  }
}
BENCHMARK(BM_DailyRunFloor)->Unit(benchmark::kMillisecond);

}  // namespace
