// One trade (the port's record, its value and the ship's) as an atomic unit through the
// journal, beside the same records locked, read and written without a journal, and the
// unit again with SYNC ON.
#include <benchmark/benchmark.h>

#include <array>

#include "store/data_file.h"
#include "store/game_config.h"
#include "store/random.h"
#include "store/records.h"
#include "store/store.h"
#include "testing/harness.h"

namespace {

constexpr int kPort = 12;
constexpr int kPlayer = 7;

struct OpenStore {
  explicit OpenStore(bool sync) : store(test.door, dir.path().string(), 1, 8) {
    config.sync = sync;
    store.OpenAll(config, random);
  }
  harness::TempGameDir dir;
  harness::TestDoor test;
  store::GameConfig config;
  store::Random random;
  store::Store store;
};

void Trade(store::Store& s) {
  s.UpdateColony(kPort, [&](store::ColonyRecord& port) {
    s.UpdatePlayer(kPlayer, [](store::PlayerRecord& ship) { ship.credits -= 10; });
    port.money += 10;
  });
}

void BM_TradeAsUnit(benchmark::State& state) {
  OpenStore open(false);
  for (auto _ : state) Trade(open.store);
}
BENCHMARK(BM_TradeAsUnit);

void BM_TradeAsUnitSynced(benchmark::State& state) {
  OpenStore open(true);
  for (auto _ : state) Trade(open.store);
}
BENCHMARK(BM_TradeAsUnitSynced);

// The same trade as record transactions did it without a journal: each record locked,
// read, decoded, changed, encoded and written, the port's value worked out and written.
void BM_TradeWritesWithoutJournal(benchmark::State& state) {
  OpenStore open(false);
  store::DataFile colonies(open.store.PathOf("COLONY.VTL"), "");
  store::DataFile values(open.store.PathOf("COLVAL.VTL"), "");
  store::DataFile users(open.store.PathOf("USERS.VTL"), "");
  for (store::DataFile* f : {&colonies, &values, &users}) f->Open();
  constexpr std::uint64_t kPortAt = std::uint64_t{kPort} * store::ColonyRecord::kEncodedSize;
  constexpr std::uint64_t kValueAt = std::uint64_t{kPort} * store::ColonyValueRecord::kEncodedSize;
  constexpr std::uint64_t kShipAt = std::uint64_t{kPlayer} * store::PlayerRecord::kEncodedSize;
  std::array<std::uint8_t, store::ColonyRecord::kEncodedSize> portBytes{};
  std::array<std::uint8_t, store::ColonyValueRecord::kEncodedSize> valueBytes{};
  std::array<std::uint8_t, store::PlayerRecord::kEncodedSize> shipBytes{};
  store::ColonyRecord port;
  store::PlayerRecord ship;
  for (auto _ : state) {
    store::DataFile::RangeLock portLock(colonies, kPortAt, portBytes.size());
    colonies.Read(kPortAt, portBytes);
    port.Decode(portBytes);
    {
      store::DataFile::RangeLock shipLock(users, kShipAt, shipBytes.size());
      users.Read(kShipAt, shipBytes);
      ship.Decode(shipBytes);
      ship.credits -= 10;
      ship.Encode(shipBytes);
      users.Write(kShipAt, shipBytes);
    }
    port.money += 10;
    port.Encode(portBytes);
    colonies.Write(kPortAt, portBytes);
    store::ColonyValueRecord value;
    value.name = port.name;
    value.owner = port.owner;
    value.value = store::ColonyValue(port, open.config.torpedoCost);
    value.Encode(valueBytes);
    values.Write(kValueAt, valueBytes);
  }
}
BENCHMARK(BM_TradeWritesWithoutJournal);

}  // namespace
