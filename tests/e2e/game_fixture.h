#pragma once
// A game directory laid out by hand for whole-program tests between nodes: players
// made the way a first visit makes them, then records set to known values; and real
// nodes started on it as a BBS starts them, the caller on the node's own terminal.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pty_session.h"
#include "store/records.h"
#include "store/store.h"
#include "testing/temp_game_dir.h"

namespace e2e {

// A deadline, not an expected time: a loaded machine running the sanitizer build is slow.
inline constexpr std::chrono::seconds kStep{30};

class GameFixture {
 public:
  // Players 1.. are made for `names` ("Alma One", ...) and all put in `sector`.
  GameFixture(const std::vector<std::string>& names, int sector);

  // Changes the files through a store of its own, opened for this call only.
  void Edit(const std::function<void(store::Store&)>& edit);
  store::PlayerRecord Player(int n);
  store::ColonyRecord Colony(int sector);
  store::DroneRecord Drone(int sector);
  bool SectorHas(int sector, int flag);

  // The node logs on as player n (created in that order) and waits at the main prompt.
  std::unique_ptr<PtySession> Start(int node, int player);
  // The node starts for player n with `environment` added, and is left as it is.
  std::unique_ptr<PtySession> Launch(int node, int player, const std::vector<std::string>& environment);

  harness::TempGameDir dir;

 private:
  std::vector<std::string> names_;
};

// Sends `keys` and a return, then waits for `text`; the whole output on failure.
::testing::AssertionResult Answer(PtySession& node, const std::string& keys, const std::string& text);
::testing::AssertionResult Expect(PtySession& node, const std::string& text);

// A hand-made port in `sector`: prices of a new port, every commodity exactly at its
// need except `surplusOf`, of which it has `surplus` too many to sell.
store::ColonyRecord MakePort(int owner, int surplusOf, store::Comp surplus, store::Comp money);

}  // namespace e2e
