/*
 * Checks the planet figures and the record of a newly founded colony with hand-made records,
 * without a store or a door. WithProduction sets the percentages that the price and daily figures
 * start from, and each test fills in the other fields it needs. The expected numbers also depend
 * on the commodity table's base stocks and low prices, so a change there shows up here.
 */
#include "planets/planet_figures.h"

#include <gtest/gtest.h>

#include "planets/colonise.h"

namespace planets {
namespace {

store::ColonyRecord WithProduction(std::array<std::uint8_t, 5> production) {
  store::ColonyRecord rec;
  rec.production = production;
  return rec;
}

TEST(ColonizationPrice, IsTheBasePlusTheStartingStockAtNewPortPrices) {
  // The goods cost 12500, 75000, 187500, 100000 and 25000, which is 400000 on top of the base
  // 70000.
  EXPECT_EQ(470000, ColonizationPrice(WithProduction({50, 50, 50, 50, 50})));
  EXPECT_EQ(426500, ColonizationPrice(WithProduction({10, 89, 10, 89, 10})));
  EXPECT_EQ(70000, ColonizationPrice(WithProduction({0, 0, 0, 0, 0})));
}

TEST(ColonizationPrice, OnlyTheProductionCounts) {
  store::ColonyRecord former = WithProduction({50, 50, 50, 50, 50});
  former.factories = 40;
  former.stock = {9, 9, 9, 9, 9};
  former.money = 1000000;
  former.torpedoes = 500;
  EXPECT_EQ(470000, ColonizationPrice(former));
}

TEST(NewColonyRecord, StartsAsANewPortDoesButClosedAndOwned) {
  store::ColonyRecord planet = WithProduction({50, 50, 50, 50, 50});
  planet.factories = 9;  // left by a former colony
  planet.devices[4].kind = 3;
  planet.reserved[0] = 0xAB;
  // The name is cut to 20 characters, with each word capitalised and the run of spaces kept. The
  // former colony's factories and fifth device are replaced, but its production and reserved bytes
  // carry over.
  const store::ColonyRecord rec = NewColony(planet, 7, "nEW   terra of the far north");
  EXPECT_EQ("New   Terra Of The F", rec.name.str());
  EXPECT_EQ((std::array<store::Comp, 5>{2500, 7500, 12500, 5000, 500}), rec.stock);
  EXPECT_EQ((std::array<std::uint8_t, 5>{5, 10, 15, 20, 50}), rec.priceLow);
  EXPECT_EQ((std::array<std::uint8_t, 5>{7, 13, 18, 25, 56}), rec.priceHigh);
  EXPECT_EQ(2500, rec.colonists);
  EXPECT_EQ(0, rec.flags);
  EXPECT_EQ(7, rec.owner);
  EXPECT_EQ(750000, rec.askingPrice);
  EXPECT_EQ(25, rec.torpedoes);
  EXPECT_EQ(1, rec.factories);
  EXPECT_EQ(1, rec.purchaseCursor);
  EXPECT_EQ(13, rec.devices[0].kind);
  EXPECT_EQ(17, rec.devices[1].kind);
  EXPECT_EQ(1, rec.devices[1].deviceClass);
  EXPECT_EQ(5000, rec.devices[1].values[0]);
  EXPECT_EQ(0, rec.devices[4].kind);
  EXPECT_EQ(planet.production, rec.production);
  EXPECT_EQ(0xAB, rec.reserved[0]);
}

TEST(Efficiency, ColonistsPerFactoryCappedAtOne) {
  struct Case {
    store::Comp colonists, factories;
    long double efficiency;
  };
  const Case cases[] = {
      {2500, 1, 1.0L}, {2500, 2, 0.5L}, {1000, 1, 0.4L}, {90000, 1, 1.0L},
      {2500, 0, 0.0L},  // no factories: nothing to run, and no division by zero
      {-10, 1, 0.0L},
  };
  for (const Case& c : cases) {
    store::ColonyRecord rec;
    rec.colonists = c.colonists;
    rec.factories = c.factories;
    // Both sides are narrowed because the macro compares doubles.
    EXPECT_DOUBLE_EQ(static_cast<double>(c.efficiency), static_cast<double>(Efficiency(rec)))
        << c.colonists << " colonists, " << c.factories << " factories";
  }
}

TEST(DailyFigure, ScalesWithProductionEfficiencyAndFactories) {
  store::ColonyRecord rec = WithProduction({50, 10, 89, 0, 50});
  rec.colonists = 2500;
  rec.factories = 1;
  EXPECT_EQ(250, DailyFigure(rec, 1));
  EXPECT_EQ(150, DailyFigure(rec, 2));
  // 89 * 25000 / 1000 = 2225, with one factory at full efficiency.
  EXPECT_EQ(2225, DailyFigure(rec, 3));
  EXPECT_EQ(0, DailyFigure(rec, 4));
  EXPECT_EQ(50, DailyFigure(rec, 5));
  rec.factories = 2;  // half efficiency, twice the factories
  EXPECT_EQ(250, DailyFigure(rec, 1));
  // 10000 colonists could run four factories, but efficiency stops at 1, so two factories yield 2
  // * 250.
  rec.colonists = 10000;
  EXPECT_EQ(500, DailyFigure(rec, 1));
}

// The factors these figures imply are 1, 3, 5, 2 and 0. A negative need is a surplus, so all 500
// prod-inc count as spare.
TEST(PortNeed, IsTheNeedFactorTimesColonistsLessTheStock) {
  store::ColonyRecord rec;
  rec.colonists = 100;
  rec.stock = {40, 300, 600, 0, 500};
  EXPECT_EQ(60, PortNeed(rec, 1));
  EXPECT_EQ(0, PortNeed(rec, 2));
  EXPECT_EQ(-100, PortNeed(rec, 3));
  EXPECT_EQ(200, PortNeed(rec, 4));
  EXPECT_EQ(-500, PortNeed(rec, 5));
}

}  // namespace
}  // namespace planets
