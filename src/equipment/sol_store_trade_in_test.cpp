// Upgrading and selling devices at SOL.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "equipment/sol_store.h"
#include "equipment/sol_test_fixture.h"

namespace equipment {
namespace {

using harness::Has;

// Checks the trade-in prices by calling the price functions directly, then drives the upgrade and
// sale dialogues with scripted keys and reads the saved player back. SetSlot and the typed keys
// count slots from 1, while p.devices counts from 0, so slot 7 is checked as devices[6]. Slots 1
// to 6 hold the starting devices; tests put further ones in later slots. Unless credits are set, a
// test starts from 125000.
TEST(SolPrices, UpgradesTakeTheOldDeviceBackAtThreeQuartersAndSalesPayHalf) {
  struct Case {
    int kind, from, to;
    store::Comp upgrade, sale;
  };
  // The sale price depends on `from` alone. In the Shield row both classes are 2, so the upgrade
  // is a rebuild at 38000 - 28500 = 9500.
  const Case cases[] = {
      {1, 3, 5, 375000 - 168750, 112500},  // Engines
      {4, 2, 2, 38000 - 28500, 19000},     // Shield rebuilt at its own class
      {5, 1, 2, 69000 - 25875, 17250},     // Cargo Hold
      {11, 1, 1, 7230 - 5422, 3615},       // Armor: 5422.5 rounds to the even 5422
      {11, 3, 4, 28920 - 16268, 10845},    // 16267.5 rounds to the even 16268
      {2, 0, 1, 15000 - 11250, 7500},      // class 0 counts as 1
  };
  for (const Case& c : cases) {
    // Kind and class in one number: 1103 is kind 11 from class 3.
    SCOPED_TRACE(c.kind * 100 + c.from);
    EXPECT_EQ(c.upgrade, UpgradePrice(c.kind, c.from, c.to));
    EXPECT_EQ(c.sale, SalePrice(c.kind, c.from));
  }
}

class SolTradeInTest : public testing::SolTest {
 protected:
  std::string Upgrade(std::string_view keys) { return node.Run(UpgradeDevice, keys); }
  std::string Sell(std::string_view keys) { return node.Run(SellDevice, keys); }
};

TEST_F(SolTradeInTest, UpgradingEnginesFromThreeToFive) {
  SetSlot(1, store::MakeDevice(1, 3));
  // Exactly the upgrade price, 375000 - 168750, so the balance must end at 0.
  SetCredits(206250);
  const std::string text = Upgrade("1\r5\rY\rQ\r");
  EXPECT_TRUE(Has(text,
                  "<Upgrade>\n\nDevice num to upgrade, [L] to list, or [Q] to quit ? 1\n"
                  "Upgrade your class-3 Engines to what class ? 5\n"
                  "We'll upgrade your class-3 Engines for 206250 credits.\n"
                  "Is it a deal (Y/N) ? Y\nDone.\n"))
      << text;
  const store::PlayerRecord p = Saved();
  EXPECT_EQ(0, p.credits);
  EXPECT_EQ(5, p.devices[0].deviceClass);
  EXPECT_EQ(10000, p.devices[0].values[0]);
}

TEST_F(SolTradeInTest, UpgradeRefusalsChangeNothing) {
  store::DeviceSlot damaged = store::MakeDevice(3, 2);
  damaged.disabled = 1;
  SetSlot(7, damaged);
  // Slot 8 gets a class-3 device so that asking for class 2 is a downgrade; slot 9 stays empty for
  // the first case.
  SetSlot(8, store::MakeDevice(4, 3));
  struct Case {
    const char* keys;
    const char* says;
  };
  // Class 9999 is within the Shield's range, so money is what refuses it: 9999 * 19000 =
  // 189981000, less 14250 for the old class 1. A typed 0 is no slot number and brings no refusal
  // text.
  const Case cases[] = {
      {"9\r", "Upgrade what???\n"},
      {"7\r", "We can not upgrade damaged devices.\n"},
      {"1\r6\r", "to what class ? 6\nThat class is not available.\n"},
      {"1\r0\r", "to what class ? 0\n<Abort>\n"},
      {"1\rx\r", "to what class ? x\n<Abort>\n"},
      {"8\r2\r", "We cannot \"downgrade\" a device!\n"},
      {"4\r9999\r", "for 189966750 credits.\nYou don't have the money!\n"},
      {"1\r2\rN\r", "Is it a deal (Y/N) ? N\n"},
      {"16\r0\r", "quit ? 0\n\n"},
  };
  // One snapshot serves all cases, because none of them may change the ship.
  const store::PlayerRecord before = Saved();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const std::string text = Upgrade(std::string(c.keys) + "Q\r");
    EXPECT_TRUE(Has(text, c.says)) << text;
    const store::PlayerRecord after = Saved();
    EXPECT_EQ(before.credits, after.credits);
    // The whole ship is compared, so a change to a slot other than the one typed would show as
    // well.
    for (std::size_t i = 0; i < after.devices.size(); ++i) {
      EXPECT_EQ(before.devices[i].deviceClass, after.devices[i].deviceClass);
      EXPECT_EQ(before.devices[i].values, after.devices[i].values);
    }
  }
}

TEST_F(SolTradeInTest, AnUpgradeRebuildsCatalogValuesAndKeepsTheRest) {
  store::DeviceSlot armor = store::MakeDevice(11, 2);
  // Below the 500 that a class-2 Armor is built with.
  armor.values[1] = 40;  // worn in combat
  SetSlot(7, armor);
  store::DeviceSlot hold = store::MakeDevice(5, 1);
  hold.values[2] = 30;  // cargo has no base value
  SetSlot(5, hold);
  store::DeviceSlot link = store::MakeDevice(8, 1);
  link.values[0] = 77;
  SetSlot(8, link);
  // Three upgrades in one visit: Armor and link are rebuilt at their own class, the hold goes from
  // 1 to 3.
  Upgrade("7\r2\rY\r5\r3\rY\r8\r1\rY\rQ\r");
  const store::PlayerRecord p = Saved();
  EXPECT_EQ(500, p.devices[6].values[1]) << "armor mended";
  // The hold's capacity is rebuilt for class 3, while its cargo in values[2] stays.
  EXPECT_EQ(225, p.devices[4].values[0]);
  EXPECT_EQ(30, p.devices[4].values[2]) << "cargo stays aboard";
  EXPECT_EQ(1, p.devices[7].values[0]) << "the link points home again";
  // The three deals cost 3615, 77625 and 7250, which leaves 36510.
  EXPECT_EQ(125000 - (14460 - 10845) - (103500 - 25875) - (29000 - 21750), p.credits);
}

TEST_F(SolTradeInTest, ListsPriceEachDevice) {
  // Slots 7 and 8 are empty, so the lists must go from 6 to 9 and still show the slot's own
  // number.
  SetSlot(9, store::MakeDevice(16, 10));
  const std::string up = Upgrade("L\rQ\r");
  EXPECT_TRUE(Has(up,
                  "<List>\n\n## Item Name        Class  Up Price\n"
                  "-- ---------------  -----  --------\n"
                  " 1 Engines              1     93750\n"))
      << up;
  // At 150000 per class, class 11 is worth 1650000; three quarters of class 10 is 1125000, and the
  // difference is 525000.
  EXPECT_TRUE(Has(up, " 9 Doomsday Device     10    525000\n"));
  const std::string sell = Sell("L\rQ\r");
  EXPECT_TRUE(Has(sell,
                  "## Item Name        Class  Sell Price\n"
                  "-- ---------------  -----  ----------\n"
                  " 1 Engines              1       37500\n"))
      << sell;
  // Half of 10 * 150000.
  EXPECT_TRUE(Has(sell, " 9 Doomsday Device     10      750000\n"));
}

TEST_F(SolTradeInTest, SellingAHoldWithCargoPaysHalfAndTheCargoIsGone) {
  Change([](store::PlayerRecord& p) { p.devices[4].values[1] = 40; });
  const std::string text = Sell("5\rY\rQ\r");
  EXPECT_TRUE(Has(text, "We'll buy your class-1 Cargo Hold for 17250 credits.\n"
                        "Is it a deal (Y/N) ? Y\nDone.\n"))
      << text;
  const store::PlayerRecord p = Saved();
  // Half of the hold's 34500; the 40 units of cargo add nothing to the price.
  EXPECT_EQ(125000 + 17250, p.credits);
  EXPECT_EQ(0, p.devices[4].kind);
  EXPECT_EQ(0, p.devices[4].values[1]);
}

TEST_F(SolTradeInTest, TheLastEnginesMayBeSold) {
  // The buyer stands at SOL, where engines are for sale and a tow is a call away.
  Sell("1\rY\rQ\r");
  EXPECT_EQ(0, Saved().devices[0].kind);
  // Half of the 75000 that class-1 Engines cost.
  EXPECT_EQ(125000 + 37500, Saved().credits);
}

TEST_F(SolTradeInTest, SaleRefusals) {
  // devices[2] is slot 3, the one typed in the first sale.
  Change([](store::PlayerRecord& p) { p.devices[2].disabled = 1; });
  EXPECT_TRUE(Has(Sell("3\rQ\r"), "We do not purchase damaged devices.\n"));
  EXPECT_TRUE(Has(Sell("12\rQ\r"), "Sell what???\n"));
  // The price is quoted before the question, so it appears even when the player declines: half of
  // 15000 for the Sensors.
  EXPECT_TRUE(Has(Sell("2\rN\rQ\r"), "for 7500 credits.\nIs it a deal (Y/N) ? N\n"));
  const store::PlayerRecord p = Saved();
  EXPECT_EQ(125000, p.credits);
  EXPECT_EQ(3, p.devices[2].kind);
  EXPECT_EQ(2, p.devices[1].kind);
}

TEST_F(SolTradeInTest, DoneIsWrittenInTheAnswersWhite) {
  SetSlot(9, store::MakeDevice(4, 1));
  // The order matters: both dialogues use slot 9, and the sale empties it, so the upgrade has to
  // come first.
  const std::pair<std::function<void(visit::Game&)>, const char*> dialogues[] = {
      {UpgradeDevice, "9\r1\rY\rQ\r"}, {SellDevice, "9\rY\rQ\r"}};
  for (const auto& [dialogue, keys] : dialogues) {
    node.Run(dialogue, keys);
    const std::string raw = node.io.Received();
    const std::size_t done = raw.find("Done.");
    ASSERT_NE(std::string::npos, done) << raw;
    // Finds the last escape sequence before "Done.". The text from there up to "Done." must be the
    // bright white sequence alone, which also rules out other output in between.
    const std::size_t color = raw.rfind("\x1b[", done);
    ASSERT_NE(std::string::npos, color);
    EXPECT_EQ("\x1b[1;37m", raw.substr(color, done - color)) << raw;
  }
}

TEST_F(SolTradeInTest, SaleAtTheTopOfTheMoneyRangeDoesNotWrap) {
  // Ten below the top, so the 7500 for the Sensors would overflow; the balance must stop at
  // INT64_MAX.
  SetCredits(INT64_MAX - 10);
  Sell("2\rY\rQ\r");
  EXPECT_EQ(INT64_MAX, Saved().credits);
}

}  // namespace
}  // namespace equipment
