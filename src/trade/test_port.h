#pragma once
// Test-only: the test player docked at a hand-made port in sector 77, with known
// prices, stock, money, credits and cargo.
#include <array>
#include <string>

#include "store/galaxy.h"
#include "store/records.h"
#include "store/store.h"
#include "testing/test_node.h"
#include "trade/port_prices.h"
#include "visit/game.h"
#include "visit/ship_stats.h"

namespace trade::testing {

class PortFixture {
 public:
  static constexpr int kSector = 77;

  PortFixture() {
    node.CreatePlayer();
    s.currentSector = kSector;
    s.SaveCurrentSector();
    // 1000 colonists: wanted 1000 farming, 3000 metals, 5000 industrial, 2000 energy.
    SetPort({500, 2000, 5200, 2100, 300}, 1000, 100000);
    SetShip(1000, {});
  }

  void SetPort(const std::array<store::Comp, 5>& stock, store::Comp colonists, store::Comp money,
               std::int16_t flags = store::kColonyTrading | store::kColonyForSale) {
    store::ColonyRecord port;
    port.name.set("VEGA EXCHANGE");
    for (std::size_t i = 0; i < kCommodities.size(); ++i) {
      port.priceLow[i] = kCommodities[i].priceLow;
      port.priceHigh[i] = kCommodities[i].priceHigh;
    }
    port.stock = stock;
    port.colonists = colonists;
    port.money = money;
    port.flags = flags;
    port.owner = store::kFirstRace;
    s.Sector(kSector).contents = 0;
    harness::PlacePort(s, kSector, port);
  }

  // The starting ship (one 75-unit hold) with `cargo` units of each commodity.
  void SetShip(store::Comp credits, const std::array<store::Comp, 5>& cargo) {
    harness::ChangePlayer(s, [&](store::PlayerRecord& p) {
      store::FitStartingShip(p);
      p.credits = credits;
      for (int r = 1; r <= 5; ++r)
        visit::LoadCargo(p, cargo[static_cast<std::size_t>(r - 1)], r);
    });
  }

  store::ColonyRecord Port() { return harness::StoredColony(s, kSector); }
  store::PlayerRecord Player() { return harness::StoredPlayer(s, s.currentPlayer); }
  store::Comp Cargo(int r) { return visit::CargoCarried(Player(), r); }

  harness::TempGameDir dir;
  harness::TestNode node{dir};
  store::Store& s = node.store;
};

}  // namespace trade::testing
