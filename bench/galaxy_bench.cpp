// A new galaxy against its floor: writing the finished files' bytes into the same files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "store/galaxy.h"
#include "store/game_config.h"
#include "store/random.h"
#include "store/store.h"
#include "testing/harness.h"

namespace {

namespace fs = std::filesystem;

// Every file a first start creates, removed again so the next start creates them anew.
void RemoveGameFiles(const harness::TempGameDir& dir) {
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().extension() == ".VTL") fs::remove(entry.path());
}

// Opens and closes a store on dir, which creates the files when none are there. Closing is part of
// the timed work in BM_NewGalaxyByMaxNodes.
void CreateGalaxy(const harness::TempGameDir& dir, int maxNodes) {
  harness::TestDoor node;
  store::GameConfig config = store::DefaultGameConfig(dir.path().string());
  config.maxNodes = maxNodes;
  store::Random random;
  store::Store store(node.door, dir.path().string(), 1, config.maxNodes);
  store.OpenAll(config, random);
  store.CloseAll();
}

void BM_NewGalaxyByMaxNodes(benchmark::State& state) {
  harness::TempGameDir dir;
  const int maxNodes = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // Without this the second iteration would open the galaxy the first one made instead of
    // creating one.
    RemoveGameFiles(dir);
    state.ResumeTiming();
    CreateGalaxy(dir, maxNodes);
  }
}
BENCHMARK(BM_NewGalaxyByMaxNodes)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

// The floor: the finished files' bytes written whole, one file after another.
void BM_WriteNewGalaxyBytes(benchmark::State& state) {
  harness::TempGameDir dir;
  // Made for one node, yet the floor for both the 1-node and the 8-node row of the table.
  CreateGalaxy(dir, 1);
  // Read into memory beforehand, so the loop times writing alone.
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().extension() == ".VTL") files[entry.path().filename()] = dir.Read(entry.path().filename().string());
  harness::TempGameDir target(false);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RemoveGameFiles(target);
    state.ResumeTiming();
    for (const auto& [name, contents] : files) {
      // The temporary stream closes at the end of the statement, so flushing and closing are timed
      // with the write.
      std::ofstream(target.path() / name, std::ios::binary) << contents;
      bytes += static_cast<std::int64_t>(contents.size());
    }
  }
  // The library wants the total over all iterations and works out the rate itself.
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_WriteNewGalaxyBytes)->Unit(benchmark::kMillisecond);

void BM_GenerateSectorMap(benchmark::State& state) {
  auto sectors = std::make_unique<std::array<store::SectorRecord, store::kSectorCount + 1>>();
  store::Random random(1);
  for (auto _ : state) {
    store::GenerateSectorMap(*sectors, random);
    // Keeps the compiler from dropping a map nobody reads. The array is reused, so its allocation
    // isn't timed.
    benchmark::DoNotOptimize(sectors->data());
  }
}
BENCHMARK(BM_GenerateSectorMap)->Unit(benchmark::kMicrosecond);

}  // namespace
