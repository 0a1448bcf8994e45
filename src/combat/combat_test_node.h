#pragma once
// Test-only: a node whose player 1 ("Zed Kor") sits in sector 10, with helpers to put
// other ships, planets and drones beside him and to run a combat dialogue on keys.
#include <functional>
#include <string>
#include <vector>

#include "comms/test_game_node.h"
#include "store/device_catalog.h"
#include "store/galaxy.h"
#include "store/test_record_writer.h"

namespace combat::testing {

inline constexpr int kHere = 10;

class CombatNode {
 public:
  explicit CombatNode(const harness::TempGameDir& dir, int node = 1, int player = 1,
                      const std::string& alias = "ZED KOR")
      : dir_(dir), one(dir, node) {
    one.Board(player, alias, kHere);
  }

  // A starting ship for player p in `sector` with 1000 energy, changed by `fit`.
  void Place(int p, const std::string& alias, int sector = kHere,
             const std::function<void(store::PlayerRecord&)>& fit = {}) {
    store::PlayerRecord rec;
    rec.inUse = 1;
    rec.alias.set(alias);
    rec.bbsName.set(alias);
    rec.energy = 1000;
    rec.shipFlags = 1;
    store::FitStartingShip(rec);
    if (fit) fit(rec);
    store::RecordWriter(store()).WritePlayer(p, rec);
    store().SetPlayerSector(p, sector);
  }
  // Changes the current player's ship on file.
  void Refit(const std::function<void(store::PlayerRecord&)>& fit) {
    store().LoadCurrentPlayer();
    fit(store().player);
    store::RecordWriter(store()).SaveCurrentPlayer();
  }
  store::PlayerRecord Player(int p) {
    store::PlayerRecord rec;
    store().ReadPlayer(p, rec);
    return rec;
  }

  // Runs `body` on `keys`; what the caller read.
  std::string Run(const std::function<void(Game&)>& body, const std::string& keys) {
    one.test.ClearReceived();
    one.test.Type(keys);
    lastEnd = one.node.Run(body);
    return one.test.CallerText();
  }

  // NEWS.VTL as written, and the personal lines queued for player p.
  std::string News() const { return dir_.Exists("NEWS.VTL") ? dir_.Read("NEWS.VTL") : ""; }
  std::vector<std::string> PersonalNews(int p) {
    std::vector<std::string> texts;
    for (int n = 1; n < store().PlayerNewsCount(); ++n) {
      store::PlayerNewsRecord rec;
      store().ReadPlayerNews(n, rec);
      if (rec.recipient == p) texts.push_back(rec.text.str());
    }
    return texts;
  }

  store::Store& store() { return one.store; }
  Game& game() { return one.game; }

  const harness::TempGameDir& dir_;
  comms::testing::GameNode one;
  harness::TestNode::End lastEnd = harness::TestNode::End::kReturned;
};

// A ship without any device.
inline void Strip(store::PlayerRecord& rec) { rec.devices.fill({}); }

}  // namespace combat::testing
