#pragma once
// Test-only: a node whose player 1 ("Zed Kor") sits in sector 10, with the other ships
// beside him placed through the test harness.
#include <functional>
#include <string>
#include <vector>

#include "store/device_catalog.h"
#include "testing/test_node.h"

namespace combat::testing {

inline constexpr int kHere = 10;

class CombatNode : public harness::QuietNode {
 public:
  explicit CombatNode(const harness::TempGameDir& dir, int node = 1, int player = 1,
                      const std::string& alias = "ZED KOR")
      : QuietNode(dir, node), dir_(dir) {
    Board(player, alias, kHere);
  }

  // A starting ship for player p in `sector` with 1000 energy, changed by `fit`.
  void Place(int p, const std::string& alias, int sector = kHere,
             const harness::PlayerChange& fit = {}) {
    harness::PlacePlayer(store, p, alias, sector, fit);
  }
  // Changes the current player's ship on file.
  void Refit(const harness::PlayerChange& fit) { harness::ChangePlayer(store, fit); }
  store::PlayerRecord Player(int p) { return harness::StoredPlayer(store, p); }

  // NEWS.VTL as written, and the personal lines queued for player p.
  std::string News() const { return dir_.Exists("NEWS.VTL") ? dir_.Read("NEWS.VTL") : ""; }
  std::vector<std::string> PersonalNews(int p) { return harness::PersonalNews(store, p); }

 private:
  const harness::TempGameDir& dir_;
};

// A ship without any device.
inline void Strip(store::PlayerRecord& rec) { rec.devices.fill({}); }

}  // namespace combat::testing
