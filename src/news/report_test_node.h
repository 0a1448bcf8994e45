#pragma once
// Test-only: a logged-on player on a fresh galaxy, with hand-placed colonies, ports,
// drones and other players, for the computer's reports and the rankings.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "store/records.h"
#include "store/store.h"
#include "testing/test_node.h"
#include "visit/game.h"

namespace news::testing {

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    node.CreatePlayer();
    me = node.store.currentPlayer;
    node.ClearReceived();
  }

  // A colony or port (flag) in sector n, replacing whatever the galaxy put there.
  void Place(int n, int flag, const std::string& name, int owner,
             const std::array<store::Comp, 5>& stock = {}, store::Comp colonists = 0) {
    store::ColonyRecord rec;
    rec.name.set(name);
    rec.owner = static_cast<std::int16_t>(owner);
    rec.stock = stock;
    rec.colonists = colonists;
    node.store.Sector(n).contents = 0;
    harness::PlaceColony(node.store, n, rec, flag);
  }

  void PlaceDrone(int n, int owner, store::Comp energy, store::Comp torpedoes) {
    store::DroneRecord rec;
    rec.owner = static_cast<std::int16_t>(owner);
    rec.energy = energy;
    rec.torpedoes = torpedoes;
    harness::PlaceDrone(node.store, n, rec);
  }

  // Empties sectors first..last of ports, colonies and drones.
  void ClearSectors(int first, int last) {
    for (int n = first; n <= last; ++n) harness::SetContents(node.store, n, 0);
  }

  harness::TempGameDir dir;
  harness::TestNode node{dir};
  int me = 0;
};

}  // namespace news::testing
