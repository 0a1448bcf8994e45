// Opening an existing galaxy, as every node start does, against its floor: opening the
// same files and reading the bytes the store reads at start-up (the sector table, the
// change marks and the player positions), nothing more.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "store/game_config.h"
#include "store/random.h"
#include "store/store.h"
#include "testing/harness.h"

namespace {

void OpenOnce(const harness::TempGameDir& dir, const store::GameConfig& config,
              store::Random& random) {
  harness::TestDoor test;
  store::Store s(test.door, dir.path().string(), 1, 8);
  s.OpenAll(config, random);
  s.CloseAll();
}

void BM_OpenExistingGalaxy(benchmark::State& state) {
  harness::TempGameDir dir;
  store::GameConfig config;
  store::Random random;
  OpenOnce(dir, config, random);
  for (auto _ : state) OpenOnce(dir, config, random);
}
BENCHMARK(BM_OpenExistingGalaxy)->Unit(benchmark::kMicrosecond);

struct OpenedFile {
  const char* name;
  bool readWhole;
};
constexpr OpenedFile kOpenedFiles[] = {
    {"SECTORS.VTL", true}, {"SECMOD.VTL", true},  {"USERS.VTL", false},
    {"USERSEC.VTL", true}, {"DRONE.VTL", false},  {"COLVAL.VTL", false},
    {"COLONY.VTL", false}, {"USERNEWS.VTL", false}, {"NODES.VTL", false}};

void BM_ReadOpenedGalaxyBytes(benchmark::State& state) {
  harness::TempGameDir dir;
  store::GameConfig config;
  store::Random random;
  OpenOnce(dir, config, random);
  std::vector<char> buffer;
  for (auto _ : state) {
    for (const OpenedFile& file : kOpenedFiles) {
      const int fd = ::open(dir.File(file.name).c_str(), O_RDWR | O_CLOEXEC);
      struct stat st {};
      ::fstat(fd, &st);  // the store checks every file's size
      if (file.readWhole) {
        buffer.resize(static_cast<std::size_t>(st.st_size));
        benchmark::DoNotOptimize(::pread(fd, buffer.data(), buffer.size(), 0));
      }
      ::close(fd);
    }
  }
}
BENCHMARK(BM_ReadOpenedGalaxyBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
