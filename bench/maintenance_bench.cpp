// A whole daily run on a new galaxy (504 ports, the six races, 200 players, a long news
// log and a few thousand personal news), against its floor: reading and writing every
// record it touches once.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "maintenance/maintenance.h"
#include "store/store.h"
#include "testing/harness.h"
#include "testing/test_node.h"
#include "visit/game.h"

namespace {

// Fills the player slots and both news files the way a busy board would.
void Populate(harness::TempGameDir& dir, store::Store& s) {
  store::PlayerRecord player;
  s.ReadPlayer(201, player);
  for (int n = 1; n <= store::kHumanPlayerCount; ++n) {
    player.shipFlags = static_cast<std::int16_t>(n % 10 == 0 ? 0 : 1);
    s.WritePlayer(n, player);
  }
  std::string log;
  for (int i = 0; i < 2000; ++i) log += "    Somebody did something memorable " + std::to_string(i) + "\r\n";
  dir.Write("NEWS.VTL", log);
  // USERNEWS.VTL anew each time: half the news shown already, half still to show.
  std::string userNews;
  for (int i = 0; i <= 3000; ++i) {
    store::PlayerNewsRecord rec;
    rec.recipient = static_cast<std::int16_t>(i == 0 ? 251 : 1 + i % 200 + (i % 2) * 1000);
    rec.text.set(i == 0 ? "Player news file." : "Your ship was attacked.");
    std::array<std::uint8_t, store::PlayerNewsRecord::kEncodedSize> bytes;
    rec.Encode(bytes);
    userNews.append(bytes.begin(), bytes.end());
  }
  dir.Write("USERNEWS.VTL", userNews);
}

void BM_DailyRun(benchmark::State& state) {
  harness::TempGameDir dir;
  harness::TestNode node(dir);
  for (auto _ : state) {
    state.PauseTiming();
    Populate(dir, node.store);
    state.ResumeTiming();
    maintenance::RunMaintenance(node.game);
  }
}
BENCHMARK(BM_DailyRun)->Unit(benchmark::kMillisecond);

// The floor: every player and every port read and written once.
void BM_TouchEveryRecordOnce(benchmark::State& state) {
  harness::TempGameDir dir;
  harness::TestNode node(dir);
  store::Store& s = node.store;
  for (auto _ : state) {
    for (int n = 1; n <= store::kPlayerCount; ++n) {
      store::PlayerRecord rec;
      s.ReadPlayer(n, rec);
      s.WritePlayer(n, rec);
    }
    for (int n = 1; n <= store::kSectorCount; ++n) {
      if (!s.SectorHas(n, store::kFlagPort) && !s.SectorHas(n, store::kFlagColony)) continue;
      store::ColonyRecord rec;
      s.ReadColony(n, rec);
      s.WriteColony(n, rec);
    }
  }
}
BENCHMARK(BM_TouchEveryRecordOnce)->Unit(benchmark::kMillisecond);

}  // namespace
