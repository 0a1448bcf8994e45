// Start-up cost of the store: opening an existing galaxy and creating a new one, next
// to the floor of copying the same bytes from one directory to another.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/game_config.h"
#include "store/random.h"
#include "store/store.h"
#include "testing/harness.h"

namespace {

namespace fs = std::filesystem;

const char* const kDataFiles[] = {"SECTORS.VTL", "SECMOD.VTL", "USERS.VTL",
                                  "USERSEC.VTL", "DRONE.VTL",  "COLVAL.VTL",
                                  "COLONY.VTL",  "USERNEWS.VTL", "NODES.VTL"};

void OpenOnce(const harness::TempGameDir& dir, const store::GameConfig& config,
              store::Random& random) {
  harness::TestDoor test;
  store::Store s(test.door, dir.path().string(), 1, 8);
  s.OpenAll(config, random);
  s.CloseAll();
}

void RemoveGalaxy(const harness::TempGameDir& dir) {
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().extension() == ".VTL") fs::remove(entry.path());
}

void BM_OpenExistingGalaxy(benchmark::State& state) {
  harness::TempGameDir dir;
  store::GameConfig config;
  store::Random random;
  OpenOnce(dir, config, random);
  for (auto _ : state) OpenOnce(dir, config, random);
}
BENCHMARK(BM_OpenExistingGalaxy)->Unit(benchmark::kMillisecond);

void BM_CreateGalaxy(benchmark::State& state) {
  harness::TempGameDir dir;
  store::GameConfig config;
  store::Random random;
  for (auto _ : state) {
    state.PauseTiming();
    RemoveGalaxy(dir);
    state.ResumeTiming();
    OpenOnce(dir, config, random);
  }
}
BENCHMARK(BM_CreateGalaxy)->Unit(benchmark::kMillisecond);

// The floor: read every data file whole and write it to another directory.
void BM_CopyGalaxyBytes(benchmark::State& state) {
  harness::TempGameDir from;
  harness::TempGameDir to(false);
  store::GameConfig config;
  store::Random random;
  OpenOnce(from, config, random);
  for (auto _ : state) {
    for (const char* name : kDataFiles) {
      std::vector<char> bytes(fs::file_size(from.File(name)));
      std::ifstream(from.File(name), std::ios::binary)
          .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      std::ofstream(to.File(name), std::ios::binary | std::ios::trunc)
          .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
  }
}
BENCHMARK(BM_CopyGalaxyBytes)->Unit(benchmark::kMillisecond);

}  // namespace
