#pragma once
// Test-only: player 1 on a new ship in an emptied sector 77, with a hand-made planet
// record there when a test wants one.
#include <gtest/gtest.h>

#include <string>

#include "planets/colonise.h"
#include "store/store.h"
#include "store/test_record_writer.h"
#include "testing/test_node.h"

namespace planets::testing {

inline constexpr int kSector = 77;

class PlanetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    node.CreatePlayer();
    store.Sector(kSector) = store::SectorRecord{};
    store::RecordWriter(store).WriteSector(kSector);
    store.currentSector = kSector;
    store.SaveCurrentSector();
  }

  // An untouched planet record: only production percentages, sector flags clear.
  static store::ColonyRecord Untouched(int production) {
    store::ColonyRecord rec;
    rec.production.fill(static_cast<std::uint8_t>(production));
    return rec;
  }
  // A new colony of `owner` named "Vega" (production 50 each), stored in the sector
  // under contents flag `flag`.
  store::ColonyRecord PutColony(int owner = 1, int flag = store::kFlagColony) {
    store::ColonyRecord rec = NewColony(Untouched(50), owner, "vega");
    PutRecord(rec, flag);
    return rec;
  }
  void PutRecord(const store::ColonyRecord& rec, int flag) {
    harness::PlaceColony(store, kSector, rec, flag);
  }
  store::ColonyRecord Stored() { return harness::StoredColony(store, kSector); }
  // Player 1 as stored, after `change` when one is given.
  store::PlayerRecord Player(const harness::PlayerChange& change = {}) {
    if (change) return harness::ChangePlayer(store, change);
    store.LoadCurrentPlayer();
    return store.player;
  }

  harness::TempGameDir dir;
  harness::TestNode node{dir};
  store::Store& store = node.store;
};

}  // namespace planets::testing
