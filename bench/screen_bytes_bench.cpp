// Bytes sent to the caller for three everyday screens, against the characters of their
// text: what colour changes and cursor work add on the line. Counted, not timed.
#include <benchmark/benchmark.h>

#include <functional>

#include "door/main_loop.h"
#include "equipment/device_listing.h"
#include "testing/harness.h"
#include "testing/test_node.h"
#include "visit/sector_view.h"

namespace {

// Shows the screen to a new player in sector 1 (Earth, with its port and warps).
void CountScreen(benchmark::State& state, const std::function<void(visit::Game&)>& show) {
  harness::TempGameDir dir;
  harness::TestNode node(dir);
  node.CreatePlayer();
  double sent = 0;
  double text = 0;
  for (auto _ : state) {
    node.ClearReceived();
    show(node.game);
    node.door().Flush();
    sent = static_cast<double>(node.io.Received().size());
    text = static_cast<double>(harness::StripAnsi(node.io.Received()).size());
  }
  state.counters["sent"] = sent;
  state.counters["text"] = text;
}

void BM_SectorViewBytes(benchmark::State& state) {
  CountScreen(state, [](visit::Game& g) { visit::ShowSector(g, 1); });
}
BENCHMARK(BM_SectorViewBytes)->Iterations(20);

void BM_HelpScreenBytes(benchmark::State& state) { CountScreen(state, door::ShowHelp); }
BENCHMARK(BM_HelpScreenBytes)->Iterations(20);

void BM_ShipInfoBytes(benchmark::State& state) {
  CountScreen(state, [](visit::Game& g) {
    equipment::ShowShipInfo(g, g.store.currentPlayer, g.store.player);
  });
}
BENCHMARK(BM_ShipInfoBytes)->Iterations(20);

}  // namespace
