/*
 * Checks the records given to new ports and starting ships. Each test calls one fitting function
 * on a record in memory, so no store, door or random source is needed. The expected prices, stocks
 * and device values are written out as numbers, so a change in the commodity table, the device
 * catalog or the flag values shows up here.
 */
#include <gtest/gtest.h>

#include "store/galaxy.h"
#include "store/records.h"

namespace store {
namespace {

TEST(SpecialPortTemplate, IsEarthTheSol) {
  const ColonyRecord earth = SpecialPortTemplate();
  EXPECT_EQ("Earth", earth.name.str());
  // The trading and for-sale flags make 5, as in the trading port test below; kColonySol adds 2.
  EXPECT_EQ(7, earth.flags);
  EXPECT_EQ(201, earth.owner);
  EXPECT_EQ(250000, earth.money);
  EXPECT_EQ(12500, earth.colonists);
  EXPECT_EQ(5, earth.factories);
  EXPECT_EQ(0, earth.contamination);
  EXPECT_EQ(250, earth.torpedoes);
  EXPECT_EQ(7500000, earth.askingPrice);
  EXPECT_EQ(1, earth.purchaseCursor);
  EXPECT_EQ((std::array<std::uint8_t, 5>{5, 10, 15, 20, 50}), earth.priceLow);
  EXPECT_EQ((std::array<std::uint8_t, 5>{7, 13, 18, 25, 56}), earth.priceHigh);
  EXPECT_EQ((std::array<std::uint8_t, 5>{80, 80, 80, 80, 50}), earth.production);
  // Five times the base stock at the production percentage: 80 % of 5000 is 4000, times 5 is
  // 20000.
  EXPECT_EQ((std::array<Comp, 5>{20000, 60000, 100000, 40000, 2500}), earth.stock);
  // Planetary Defense class 10, Planet Screens class 5, Torpedo Factory class 5.
  EXPECT_EQ(13, earth.devices[0].kind);
  EXPECT_EQ(10, earth.devices[0].deviceClass);
  EXPECT_EQ((std::array<Comp, 6>{3000, 7500, 100, 0, 0, 0}), earth.devices[0].values);
  EXPECT_EQ(17, earth.devices[1].kind);
  EXPECT_EQ(5, earth.devices[1].deviceClass);
  EXPECT_EQ((std::array<Comp, 6>{25000, 25000, 0, 0, 0, 0}), earth.devices[1].values);
  EXPECT_EQ(14, earth.devices[2].kind);
  EXPECT_EQ(5, earth.devices[2].deviceClass);
  EXPECT_EQ(50, earth.devices[2].values[0]);
  // Slots the template does not fill keep kind 0.
  EXPECT_EQ(0, earth.devices[3].kind);
  EXPECT_EQ(0, earth.devices[4].kind);
}

TEST(FitTradingPort, StockFollowsProduction) {
  ColonyRecord rec;
  rec.production = {10, 89, 50, 20, 80};
  rec.reserved[3] = 9;  // bytes the port never touches survive
  FitTradingPort(rec, 4, "HIGH vargon");
  EXPECT_EQ("High Vargon", rec.name.str());
  EXPECT_EQ(5, rec.flags);
  EXPECT_EQ(204, rec.owner);
  EXPECT_EQ(250000, rec.money);
  EXPECT_EQ(2500, rec.colonists);
  EXPECT_EQ(1, rec.factories);
  EXPECT_EQ(1, rec.purchaseCursor);
  EXPECT_EQ(750000, rec.askingPrice);
  EXPECT_EQ(0, rec.torpedoes);
  // Scale 1 here: 89 % of 15000 is 13350, and 50 % of 25000 is 12500.
  EXPECT_EQ((std::array<Comp, 5>{500, 13350, 12500, 2000, 800}), rec.stock);
  EXPECT_EQ((std::array<std::uint8_t, 5>{10, 89, 50, 20, 80}), rec.production);
  EXPECT_EQ(13, rec.devices[0].kind);
  EXPECT_EQ(1, rec.devices[0].deviceClass);
  EXPECT_EQ(17, rec.devices[1].kind);
  EXPECT_EQ(1, rec.devices[1].deviceClass);
  EXPECT_EQ(0, rec.devices[2].kind);
  EXPECT_EQ(9, rec.reserved[3]);
}

TEST(FitTradingPort, NamesAreProperCaseAndCutAtTwenty) {
  struct Case {
    const char* line;
    const char* name;
  } cases[] = {
      {"vetch-six", "Vetch-Six"},
      {"a very long port name beyond twenty", "A Very Long Port Nam"},
      {"", ""},
      {"ab", "ab"},
  };
  // The long name is cut after its twentieth character, and the two-letter name keeps its small
  // letters.
  for (const auto& c : cases) {
    ColonyRecord rec;
    FitTradingPort(rec, 1, c.line);
    EXPECT_EQ(c.name, rec.name.str()) << c.line;
  }
}

TEST(FitStartingShip, SixClassOneDevices) {
  PlayerRecord rec;
  // Marks the slot after the six fitted ones, to show that FitStartingShip leaves it alone.
  rec.devices[6].kind = 9;
  FitStartingShip(rec);
  // Kind 6 is left out, so slot number and kind part ways at the last slot: slot 5 holds kind 7.
  const int kinds[] = {1, 2, 3, 4, 5, 7};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(kinds[i], rec.devices[i].kind) << i;
    EXPECT_EQ(1, rec.devices[i].deviceClass) << i;
    EXPECT_EQ(0, rec.devices[i].disabled) << i;
  }
  EXPECT_EQ(2000, rec.devices[0].values[0]);
  EXPECT_EQ(75, rec.devices[4].values[0]);
  EXPECT_EQ(9, rec.devices[6].kind);
}

}  // namespace
}  // namespace store
