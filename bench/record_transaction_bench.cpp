// One player record changed uncontended: through the record transaction (lock, read,
// change, write, unlock) beside the plain read and write it replaces.
#include <benchmark/benchmark.h>

#include "store/game_config.h"
#include "store/random.h"
#include "store/store.h"
#include "store/test_record_writer.h"
#include "testing/harness.h"

namespace {

struct OpenStore {
  OpenStore() : store(test.door, dir.path().string(), 1, 8) { store.OpenAll(config, random); }
  harness::TempGameDir dir;
  harness::TestDoor test;
  store::GameConfig config;
  store::Random random;
  store::Store store;
};

constexpr int kPlayer = 7;

void BM_RecordTransaction(benchmark::State& state) {
  OpenStore open;
  for (auto _ : state)
    open.store.UpdatePlayer(kPlayer, [](store::PlayerRecord& rec) { rec.credits += 1; });
}
BENCHMARK(BM_RecordTransaction);

void BM_PlainReadWrite(benchmark::State& state) {
  OpenStore open;
  store::PlayerRecord rec;
  for (auto _ : state) {
    open.store.ReadPlayer(kPlayer, rec);
    rec.credits += 1;
    store::RecordWriter(open.store).WritePlayer(kPlayer, rec);
  }
}
BENCHMARK(BM_PlainReadWrite);

}  // namespace
