/*
 * Checks each step of a colony's day against figures worked out by hand: eating, factory output,
 * income, devices, race factories, attraction and migration. Colony builds a record with only the
 * fields a case needs. The five stocks keep one order throughout, and the fifth, prod-inc, is not
 * eaten and attracts nobody.
 */
#include "maintenance/colony_economy.h"

#include <gtest/gtest.h>

#include "store/device_catalog.h"

namespace maintenance {
namespace {

using Stocks = std::array<store::Comp, 5>;

// Each production figure is 50, so one fully staffed factory makes 50 x 5000 / 100 / 10 = 250 of
// the first good.
store::ColonyRecord Colony(store::Comp colonists, store::Comp factories, Stocks stock) {
  store::ColonyRecord rec;
  rec.colonists = colonists;
  rec.factories = factories;
  rec.stock = stock;
  rec.production.fill(50);
  return rec;
}

TEST(ColonyDay, ConsumesProducesAndEarns) {
  struct Case {
    const char* what;
    store::Comp colonists, factories;
    // For each good, `after` is the stock less what was consumed plus what was produced.
    Stocks stock, consumed, produced, after;
    store::Comp income;
  };
  // Eating comes before producing, so goods made today cannot feed anyone today: the half staffed
  // colony starts with nothing, eats nothing and keeps its whole output. Two factories with half
  // their staff make as much as one with all of it. In the last case 5 colonists want 0.5, 1.5,
  // 2.5 and 1 of the four needed goods, which become 0, 2, 2 and 1.
  const Case cases[] = {
      {"fully staffed", 2500, 1, {1000, 1000, 2000, 1000, 0}, {250, 750, 1250, 500, 0},
       {250, 750, 1250, 500, 50}, {1000, 1000, 2000, 1000, 50}, 25000},
      {"no factories make nothing but still eat and earn", 2500, 0, {1000, 1000, 2000, 1000, 7},
       {250, 750, 1250, 500, 0}, {0, 0, 0, 0, 0}, {750, 250, 750, 500, 7}, 25000},
      {"eats only what it has", 2500, 0, {100, 0, 5, 1000, 0}, {100, 0, 5, 500, 0},
       {0, 0, 0, 0, 0}, {0, 0, 0, 500, 0}, 25000},
      {"a stock below 0 is eaten back up to 0", 2500, 0, {-40, 0, -9, 0, -3}, {-40, 0, -9, 0, -3},
       {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 25000},
      {"half staffed", 2500, 2, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {250, 750, 1250, 500, 50},
       {250, 750, 1250, 500, 50}, 25000},
      {"40 percent staffed", 1000, 1, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {100, 300, 500, 200, 20},
       {100, 300, 500, 200, 20}, 10000},
      {"consumption rounds halves to even", 5, 0, {9, 9, 9, 9, 9}, {0, 2, 2, 1, 0},
       {0, 0, 0, 0, 0}, {9, 7, 7, 8, 9}, 50},
  };
  for (const Case& c : cases) {
    store::ColonyRecord rec = Colony(c.colonists, c.factories, c.stock);
    // Not zero, so the check below shows that income is added to the money and does not replace
    // it.
    rec.money = 5;
    const ColonyDay day = ConsumeProduceAndEarn(rec);
    EXPECT_EQ(c.consumed, day.consumed) << c.what;
    EXPECT_EQ(c.produced, day.produced) << c.what;
    EXPECT_EQ(c.after, rec.stock) << c.what;
    EXPECT_EQ(c.income, day.income) << c.what;
    EXPECT_EQ(5 + c.income, rec.money) << c.what;
  }
}

TEST(ColonyDay, ProductionTiesAreExactHalvesRoundedToEven) {
  // Four factories need 10000 colonists, so 5425 staff them to 54.25 percent. Of the five results
  // only 1844.5 is a true half, and it goes down to the even 1844.
  store::ColonyRecord rec = Colony(5425, 4, {0, 0, 0, 0, 0});
  rec.production.fill(85);
  // 922.25, 2766.75, 4611.25, 1844.5, 184.45
  const Stocks expected = {922, 2767, 4611, 1844, 184};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(expected[i], Production(rec, i)) << i;
  rec.colonists = 2 * 2500 + 50;  // more staff than the factories need: full output
  rec.factories = 2;
  rec.production.fill(1);
  EXPECT_EQ(10, Production(rec, 0));   // 1 x 5000 / 100 x 2 / 10
  EXPECT_EQ(2, Production(rec, 4));    // 1 x 1000 / 100 x 2 / 10
  // Two factories are still set, but while staff is short their number cancels out and only the
  // colonists count.
  rec.colonists = 125;                 // 1 x 5000 x 125 / 2,500,000 = 0.25
  EXPECT_EQ(0, Production(rec, 0));
  rec.colonists = 1500;                // 1 x 25000 x 1500 / 2,500,000 = 15
  EXPECT_EQ(15, Production(rec, 2));
}

TEST(DeviceProduction, ReactorsAndTorpedoFactoriesWorkEvenWhenDisabled) {
  // Stock and torpedoes start above zero, so the totals show that output is added to them.
  store::ColonyRecord rec = Colony(0, 0, {0, 0, 0, 7, 0});
  rec.devices[0] = store::MakeDevice(7, 2);   // Reactor, 3000
  rec.devices[2] = store::MakeDevice(14, 1);  // Torpedo Factory, 10
  rec.devices[2].disabled = 1;
  rec.devices[3] = store::MakeDevice(13, 1);  // Planetary Defense makes nothing
  rec.torpedoes = 5;
  ProductionReport report;
  DeviceProduction(rec, report);
  EXPECT_EQ("REACTOR PROD: 3000 ENE\r\nTORP PROD: 10 photon torpedoes\r\n", report.text());
  EXPECT_EQ(3007, rec.stock[3]);
  EXPECT_EQ(15, rec.torpedoes);
}

TEST(RaceFactories, ProdIncAboveTheThresholdBecomesFactories) {
  struct Case {
    store::Comp prodInc, factories, keptProdInc;
  };
  // The threshold itself builds nothing. From 251 come two factories, one for each full hundred,
  // and two units are paid, which leaves 249.
  for (const Case& c : {Case{251, 3, 249}, Case{250, 1, 250}, Case{1000, 11, 990}, Case{0, 1, 0}}) {
    store::ColonyRecord rec = Colony(0, 1, {0, 0, 0, 0, c.prodInc});
    BuildRaceFactories(rec);
    EXPECT_EQ(c.factories, rec.factories) << c.prodInc;
    EXPECT_EQ(c.keptProdInc, rec.stock[4]) << c.prodInc;
  }
}

TEST(Attraction, StockPerNeedPlusFactories) {
  // The needs are 1, 3, 5 and 2, so the quotients are whole and can be compared exactly. The 12345
  // of prod-inc adds nothing.
  EXPECT_EQ(1000 + 300 + 200 + 500 + 2 * 250,
            Attraction(Colony(99, 2, {1000, 900, 1000, 1000, 12345})));
  // A stock below 0 counts against the place, so attraction can be negative.
  EXPECT_EQ(-5000 + 250, Attraction(Colony(99, 1, {-5000, 0, 0, 0, 0})));
  EXPECT_EQ(0, Attraction(Colony(2500, 0, {0, 0, 0, 0, 400})));
}

TEST(Migration, SharesTheColonistsByAttraction) {
  store::ColonyRecord leaving = Colony(2500, 1, {100, 100, 100, 100, 100});
  // Attraction 100 + 33.3 + 20 + 50 + 250 of 1000: 453 of 1000 colonists remain, and
  // those who leave take their goods, below 0 if need be.
  EXPECT_EQ(-2047, Migrate(leaving, 1000, 1000));
  // The change is 453 - 2500 = -2047, and each stock moves by its need times that: the second is
  // 100 - 3 x 2047 = -6041. Prod-inc has no need and stays at 100.
  EXPECT_EQ(453, leaving.colonists);
  EXPECT_EQ((Stocks{-1947, -6041, -10135, -3994, 100}), leaving.stock);

  // An empty place still attracts through its factories: 4 x 250 = 1000 of 2000, so half of the
  // 1000 colonists arrive.
  store::ColonyRecord arriving = Colony(0, 4, {0, 0, 0, 0, 0});
  EXPECT_EQ(500, Migrate(arriving, 1000, 2000));
  EXPECT_EQ((Stocks{500, 1500, 2500, 1000, 0}), arriving.stock);
}

TEST(Migration, NobodyMovesWhenNothingAttracts) {
  store::ColonyRecord rec = Colony(300, 0, {0, 0, 0, 0, 0});
  // A total attraction of 0 would be the divisor, so Migrate returns before it touches the record,
  // and the 300 stay although 315 were to be shared out.
  EXPECT_EQ(0, Migrate(rec, 315, 0));
  EXPECT_EQ(300, rec.colonists);
}

}  // namespace
}  // namespace maintenance
