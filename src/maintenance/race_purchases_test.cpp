/*
 * Runs the race purchases on colony records built in memory and compares exact money, cursor,
 * devices and report text. The cursor names the next item to try, and an item is bought only while
 * its price is strictly below the money above the reserve. A kind the port already owns is
 * upgraded instead of bought again. The expected sums are exact, so a changed price breaks them.
 */
#include "maintenance/race_purchases.h"

#include <gtest/gtest.h>

#include "store/device_catalog.h"

namespace maintenance {
namespace {

// Tests that leave the colonists unset count on a reserve of 0, so that all the money can be
// spent.
store::ColonyRecord RacePort(store::Comp money) {
  store::ColonyRecord rec;
  rec.owner = 203;
  rec.money = money;
  rec.purchaseCursor = 1;
  return rec;
}

TEST(PurchaseReserve, OneAndAHalfTimesTheMissingGoodsNeverNegative) {
  struct Case {
    store::Comp colonists;
    std::array<store::Comp, 5> stock;
    store::Comp reserve;
  };
  // In the second case 100 units of the fifth good lower the reserve by 7500, which is 5000 times
  // 1.5. In the third a surplus of the first good outweighs the shortage of the other four: the
  // goods are netted before the floor of 0 applies.
  for (const Case& c : {Case{100, {0, 0, 0, 0, 0}, 22500}, Case{100, {0, 0, 0, 0, 100}, 15000},
                        Case{100, {10000, 0, 0, 0, 0}, 0}, Case{0, {0, 0, 0, 0, 0}, 0}}) {
    store::ColonyRecord rec = RacePort(0);
    rec.colonists = c.colonists;
    rec.stock = c.stock;
    EXPECT_EQ(c.reserve, PurchaseReserve(rec)) << c.colonists << " " << c.stock[0];
  }
}

TEST(AutomaticPurchases, WorksDownTheListUntilTheNextItemCostsTooMuch) {
  // Seven purchases cost 176750; the eighth (screens to class 3) costs exactly the 40500
  // left, which is not below what may be spent.
  store::ColonyRecord rec = RacePort(176750 + 40500);
  ProductionReport report;
  AutomaticPurchases(rec, report);
  EXPECT_EQ(
      "Purchased a Planet Screens\r\n"
      "Purchased a Planetary Defense\r\n"
      "Upgraded a Planet Screens to class 2\r\n"
      "Upgraded a Planetary Defense to class 2\r\n"
      "Purchased a Torpedo Factory\r\n"
      "Purchased a Barracks\r\n"
      "Purchased a Phaser Bank\r\n",
      report.text());
  EXPECT_EQ(40500, rec.money);
  // Seven purchases take the cursor from 1 past 7 and back to 1; the item that was too dear does
  // not advance it.
  EXPECT_EQ(1, rec.purchaseCursor);
  const int kinds[] = {17, 13, 14, 6, 3};
  const int classes[] = {2, 2, 1, 1, 1};
  for (std::size_t i = 0; i < 5; ++i) {
    // An upgraded slot must match a freshly made device of its new class, values included.
    const store::DeviceSlot made = store::MakeDevice(kinds[i], classes[i]);
    EXPECT_EQ(made.kind, rec.devices[i].kind) << i;
    EXPECT_EQ(made.deviceClass, rec.devices[i].deviceClass) << i;
    EXPECT_EQ(made.values, rec.devices[i].values) << i;
  }
}

TEST(AutomaticPurchases, UpgradesTheLastSlotOfTheKindAndKeepsTheReserve) {
  store::ColonyRecord rec = RacePort(54000 + 32000 + 15000);
  rec.colonists = 100;
  rec.stock[4] = 100;  // reserve 15000
  rec.devices[0] = store::MakeDevice(17, 1);
  rec.devices[3] = store::MakeDevice(17, 4);
  rec.devices[3].disabled = 1;
  ProductionReport report;
  AutomaticPurchases(rec, report);
  EXPECT_EQ("Upgraded a Planet Screens to class 5\r\n", report.text());
  EXPECT_EQ(5, rec.devices[3].deviceClass);
  // The upgrade also puts a disabled device back to work.
  EXPECT_EQ(0, rec.devices[3].disabled);
  EXPECT_EQ(1, rec.devices[0].deviceClass);
  // The upgrade took 54000 of 101000. Of the 47000 left, 15000 is reserve, and the other 32000
  // does not buy kind 13, the next item.
  EXPECT_EQ(32000 + 15000, rec.money);
  EXPECT_EQ(2, rec.purchaseCursor);
}

TEST(AutomaticPurchases, CyclesTheWholeListWhenNothingCanBeBought) {
  store::ColonyRecord maxed = RacePort(1'000'000'000);
  const int kinds[] = {17, 13, 14, 6, 3};
  // At these classes no kind can be upgraded further, however much money there is.
  const int maxClasses[] = {5, 500, 25, 25, 9999};
  for (std::size_t i = 0; i < 5; ++i) maxed.devices[i] = store::MakeDevice(kinds[i], maxClasses[i]);
  store::ColonyRecord full = RacePort(1'000'000'000);
  for (auto& slot : full.devices) slot = store::MakeDevice(7, 1);  // no room, no kind
  store::ColonyRecord strayCursor = maxed;
  // A cursor of 0 must count as 1 to end at 3 like the others: 254 is 36 full rounds of 7 plus 2
  // steps.
  strayCursor.purchaseCursor = 0;
  for (store::ColonyRecord* rec : {&maxed, &full, &strayCursor}) {
    const store::ColonyRecord before = *rec;
    ProductionReport report;
    AutomaticPurchases(*rec, report);
    EXPECT_EQ("", report.text());
    EXPECT_EQ(before.money, rec->money);
    EXPECT_EQ(before.devices[0].deviceClass, rec->devices[0].deviceClass);
    EXPECT_EQ(3, rec->purchaseCursor);  // 254 steps on from 1
  }
}

}  // namespace
}  // namespace maintenance
