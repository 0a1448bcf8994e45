#pragma once
// Test-only: the test player docked at a hand-made port in sector 77, with known
// prices, stock, money, credits and cargo.
#include <array>
#include <string>

#include "store/galaxy.h"
#include "store/records.h"
#include "store/store.h"
#include "store/test_record_writer.h"
#include "testing/harness.h"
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
    store::RecordWriter(s).WriteColony(kSector, port);
    s.Sector(kSector).contents = 1 << (store::kFlagPort - 1);
    store::RecordWriter(s).WriteSector(kSector);
  }

  // The starting ship (one 75-unit hold) with `cargo` units of each commodity.
  void SetShip(store::Comp credits, const std::array<store::Comp, 5>& cargo) {
    s.LoadCurrentPlayer();
    store::FitStartingShip(s.player);
    s.player.credits = credits;
    for (int r = 1; r <= 5; ++r) visit::LoadCargo(s.player, cargo[static_cast<std::size_t>(r - 1)], r);
    store::RecordWriter(s).SaveCurrentPlayer();
  }

  store::ColonyRecord Port() {
    store::ColonyRecord port;
    s.ReadColony(kSector, port);
    return port;
  }
  store::PlayerRecord Player() {
    store::PlayerRecord rec;
    s.ReadPlayer(s.currentPlayer, rec);
    return rec;
  }
  store::Comp Cargo(int r) { return visit::CargoCarried(Player(), r); }

  // Runs `body` with the keys queued; the caller's text.
  std::string Talk(void (*body)(Game&), const std::string& keys) {
    node.ClearReceived();
    node.Type(keys);
    last = node.Run(body);
    return node.CallerText();
  }

  harness::TempGameDir dir;
  harness::TestNode node{dir};
  store::Store& s = node.store;
  harness::TestNode::End last = harness::TestNode::End::kReturned;
};

}  // namespace trade::testing
