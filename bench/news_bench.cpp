// The computer's rankings and complete port report on a busy galaxy, against reading the
// files they look at once; and the first rankings on a new galaxy against a later one.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "busy_galaxy.h"
#include "news/rankings.h"
#include "news/reports.h"
#include "testing/harness.h"
#include "testing/test_node.h"

namespace {

void BM_Rankings(benchmark::State& state) {
  bench::BusyGalaxy galaxy;
  news::RankPlayers(galaxy.game());  // the population's own change marks are read here
  for (auto _ : state) {
    news::RankPlayers(galaxy.game());
    state.PauseTiming();
    galaxy.node().ClearReceived();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Rankings)->Unit(benchmark::kMicrosecond);

void BM_RankingsFloor(benchmark::State& state) {
  bench::BusyGalaxy galaxy;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        bench::ReadFilesOnce(galaxy.dir(), {"USERS.VTL", "USERSEC.VTL", "COLVAL.VTL"}));
}
BENCHMARK(BM_RankingsFloor)->Unit(benchmark::kMicrosecond);

void BM_CompletePortReport(benchmark::State& state) {
  bench::BusyGalaxy galaxy;
  galaxy.node().Type("1\r2000\r");
  news::CompletePortReport(galaxy.game());
  for (auto _ : state) {
    galaxy.node().Type("1\r2000\r");
    news::CompletePortReport(galaxy.game());
    state.PauseTiming();
    galaxy.node().ClearReceived();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CompletePortReport)->Unit(benchmark::kMicrosecond);

void BM_PortReportFloor(benchmark::State& state) {
  bench::BusyGalaxy galaxy;
  for (auto _ : state) benchmark::DoNotOptimize(bench::ReadFilesOnce(galaxy.dir(), {"COLONY.VTL"}));
}
BENCHMARK(BM_PortReportFloor)->Unit(benchmark::kMicrosecond);

// A new galaxy every time; only the first rankings on it are timed.
void BM_FirstRankingsAfterCreation(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      harness::TempGameDir dir;
      harness::TestNode node(dir);
      state.ResumeTiming();
      news::RankPlayers(node.game);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstRankingsAfterCreation)->Unit(benchmark::kMicrosecond);

void BM_LaterRankingsOnNewGalaxy(benchmark::State& state) {
  harness::TempGameDir dir;
  harness::TestNode node(dir);
  news::RankPlayers(node.game);
  for (auto _ : state) {
    news::RankPlayers(node.game);
    state.PauseTiming();
    node.ClearReceived();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LaterRankingsOnNewGalaxy)->Unit(benchmark::kMicrosecond);

}  // namespace
