#pragma once
// Test-only: player 1 on a new ship in an emptied sector 77, with a hand-made planet
// record there when a test wants one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "planets/colonise.h"
#include "store/store.h"
#include "store/test_record_writer.h"
#include "testing/harness.h"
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
    store::RecordWriter(store).WriteColony(kSector, rec);
    store.ClearSectorFlag(kSector, store::kFlagColony);
    store.ClearSectorFlag(kSector, store::kFlagPort);
    if (flag != 0) store::RecordWriter(store).SetSectorFlag(kSector, flag);
    store::RecordWriter(store).WriteSector(kSector);
  }
  store::ColonyRecord Stored() {
    store::ColonyRecord rec;
    store.ReadColony(kSector, rec);
    return rec;
  }
  // Player 1 as stored, after `change` when one is given.
  store::PlayerRecord Player(const std::function<void(store::PlayerRecord&)>& change = {}) {
    store.LoadCurrentPlayer();
    if (change) {
      change(store.player);
      store::RecordWriter(store).SaveCurrentPlayer();
    }
    return store.player;
  }
  // Runs `body` with `keys` typed; every key is used and the body returns.
  std::string Run(const std::function<void(Game&)>& body, const std::string& keys) {
    node.ClearReceived();
    node.Type(keys);
    EXPECT_EQ(harness::TestNode::End::kReturned, node.Run(body)) << node.CallerText();
    return node.CallerText();
  }
  static bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }

  harness::TempGameDir dir;
  harness::TestNode node{dir};
  store::Store& store = node.store;
};

}  // namespace planets::testing
