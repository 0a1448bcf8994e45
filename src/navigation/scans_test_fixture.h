#pragma once
// Test-only: hand-made sectors for the probe and scan tests. The galaxy around them is
// the generated one; the fixture empties every sector it touches of contents and ships.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "store/device_catalog.h"
#include "testing/test_node.h"

namespace navigation::testing {

class SectorFixture : public ::testing::Test {
 protected:
  static constexpr int kHome = 10;

  SectorFixture() { one.Board(1, "TEST PILOT", kHome); }

  // Sector n with these warps and nothing in it.
  void Sector(int n, std::initializer_list<int> warps) {
    one.store.Sector(n).contents = 0;
    harness::SetWarps(one.store, n, warps);
    for (int p = 2; p <= store::kPlayerCount; ++p)
      if (one.store.PlayerSector(p) == n) one.store.SetPlayerSector(p, 0);
  }
  // `stock` against `colonists`: a stock above need factor * colonists is for sale.
  store::ColonyRecord Port(int n, const std::string& name, std::array<store::Comp, 5> stock,
                           store::Comp colonists) {
    store::ColonyRecord port;
    port.name.set(name);
    port.stock = stock;
    port.colonists = colonists;
    port.production = {10, 20, 30, 40, 50};
    harness::PlacePort(one.store, n, port);
    return port;
  }
  void Colony(int n, const std::string& name) {
    store::ColonyRecord colony;
    colony.name.set(name);
    harness::PlaceColony(one.store, n, colony);
  }
  // Player p with a starting ship (250 phaser, 250 shield) in sector n.
  void Ship(int p, const std::string& alias, int n) {
    harness::PlacePlayer(one.store, p, alias, n, [](store::PlayerRecord& rec) {
      rec.energy = 500;
      rec.shipFlags = 0;
    });
  }

  harness::TempGameDir dir;
  harness::QuietNode one{dir, 1};
};

}  // namespace navigation::testing
