// Needs and deal limits on hand-made records.
#include "trade/port_prices.h"

#include <gtest/gtest.h>

#include "store/device_catalog.h"
#include "visit/ship_stats.h"

namespace trade {
namespace {

constexpr int kFarming = 1;
constexpr int kMetals = 2;
constexpr int kEnergy = 4;
constexpr int kProdInc = 5;

// Table prices and one stock figure for all commodities; only the factor per colonist then sets
// their needs apart.
store::ColonyRecord Port(store::Comp colonists, store::Comp stock, store::Comp money) {
  store::ColonyRecord port;
  for (std::size_t i = 0; i < kCommodities.size(); ++i) {
    port.priceLow[i] = kCommodities[i].priceLow;
    port.priceHigh[i] = kCommodities[i].priceHigh;
    port.stock[i] = stock;
  }
  port.colonists = colonists;
  port.money = money;
  return port;
}

// One 75-unit hold with `cargo` units of commodity r.
store::PlayerRecord Ship(store::Comp credits, int r = kFarming, store::Comp cargo = 0) {
  store::PlayerRecord player;
  // The hold goes in before LoadCargo, so that the units have somewhere to go.
  player.devices[0] = store::MakeDevice(visit::kKindCargoHold, 1);
  visit::LoadCargo(player, cargo, r);
  player.credits = credits;
  return player;
}

TEST(PortNeedTest, FactorTimesColonistsLessStock) {
  // Metals count 3 per colonist: 3 x 2500 - 1000 = 6500, and with 8000 in stock 7500 - 8000 =
  // -500, a surplus. Energy counts 2 and prod-inc 0, so any prod-inc in stock is surplus.
  EXPECT_EQ(6500, PortNeed(Port(2500, 1000, 0), kMetals));
  EXPECT_EQ(-500, PortNeed(Port(2500, 8000, 0), kMetals));
  EXPECT_EQ(4000, PortNeed(Port(2500, 1000, 0), kEnergy));
  EXPECT_EQ(-1000, PortNeed(Port(2500, 1000, 0), kProdInc)) << "prod-inc is never wanted";
  EXPECT_EQ(0, PortNeed(Port(0, 0, 0), kProdInc));
}

// Farming costs 7 here and one unit is wanted per colonist, so the need is 1000 less the stock.
// Money is divided by the price and rounded: 3 / 7 = 0.43 gives 0, 4 / 7 = 0.57 gives 1, and -700
// / 7 = -100 is raised to 0.
TEST(MaxSellableTest, SmallestOfCargoNeedAndWhatThePortsMoneyPays) {
  struct Case {
    store::Comp colonists, stock, money, cargo, expected;
    const char* why;
  };
  const Case cases[] = {
      {1000, 0, 100000, 40, 40, "the cargo"},
      {1000, 990, 100000, 40, 10, "the need"},
      {1000, 1000, 100000, 40, 0, "a need of 0"},
      {1000, 1200, 100000, 40, 0, "a surplus"},
      {1000, 0, 70, 40, 10, "the money"},
      {1000, 0, 3, 40, 0, "money below half a unit's price (7)"},
      {1000, 0, 4, 40, 1, "money between half and one unit's price rounds to 1"},
      {1000, 0, 7, 40, 1, "money for exactly one unit"},
      {1000, 0, -700, 40, 0, "money below zero"},
      {1000, 0, 100000, 0, 0, "nothing aboard"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected,
              MaxSellable(Ship(0, kFarming, c.cargo), Port(c.colonists, c.stock, c.money), kFarming))
        << c.why;
  }
}

// The cargo is farming while the purchase is energy, so it counts only through the space it takes:
// 75 - 70 = 5. A stock of 2030 leaves 2030 - 2000 = 30 to sell.
TEST(MaxBuyableTest, SmallestOfEmptyHoldsSurplusAndWhatTheCreditsPay) {
  struct Case {
    store::Comp stock, credits, cargo, expected;
    const char* why;
  };
  // 1000 colonists want 2000 units of energy; a unit costs 20.
  const Case cases[] = {
      {5000, 100000, 0, 75, "the holds"},
      {5000, 100000, 70, 5, "the holds left after other cargo"},
      {2030, 100000, 0, 30, "the surplus"},
      {2000, 100000, 0, 0, "no surplus"},
      {1000, 100000, 0, 0, "the port is buying"},
      {5000, 110, 0, 6, "the credits: 110 / 20 = 5.5, halves to even"},
      {5000, 130, 0, 6, "6.5 rounds to even as well"},
      {5000, 9, 0, 0, "less than half a unit"},
      {5000, -100, 0, 0, "debts"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, MaxBuyable(Ship(c.credits, kFarming, c.cargo), Port(1000, c.stock, 0), kEnergy))
        << c.why;
  }
}

// 110 / 40 = 2.75 rounds to 3 units, which cost 120, ten more than the player has.
TEST(MaxBuyableTest, RoundingLetsTheLimitExceedTheMoney) {
  store::ColonyRecord port = Port(0, 1000, 0);
  port.priceLow[kEnergy - 1] = 40;
  EXPECT_EQ(3, MaxBuyable(Ship(110), port, kEnergy));
}

TEST(MaxBuyableTest, AShipLoadedPastItsHoldsMayBuyNothing) {
  store::PlayerRecord player = Ship(100000, kFarming, 75);
  player.devices[0].values[1] = 90;  // more farming than the hold takes
  // Proves the setup: without a negative figure here the check below would not reach the floor at
  // 0.
  ASSERT_EQ(-15, visit::EmptyHolds(player));
  EXPECT_EQ(0, MaxBuyable(player, Port(0, 1000, 0), kMetals));
}

// A price of 0 skips the division, so a port with no money still takes all 40 units and a player
// with no credits still fills 75 holds.
TEST(MaxDealTest, AFreeCommodityIsLimitedOnlyByHoldsAndNeed) {
  store::ColonyRecord port = Port(1000, 0, 0);
  port.priceHigh[kFarming - 1] = 0;
  EXPECT_EQ(40, MaxSellable(Ship(0, kFarming, 40), port, kFarming));
  port = Port(0, 1000, 0);
  port.priceLow[kFarming - 1] = 0;
  EXPECT_EQ(75, MaxBuyable(Ship(0), port, kFarming));
}

}  // namespace
}  // namespace trade
