/*
 * Checks that planning days ahead changes neither the records nor the report. The tests plan some
 * records, give days to the same or altered ones through Live, and compare the outcome with
 * FromScratch, which runs LiveOneDay on each record directly.
 */
#include "maintenance/colony_days.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "store/device_catalog.h"

namespace maintenance {
namespace {

std::array<std::uint8_t, store::ColonyRecord::kEncodedSize> Bytes(const store::ColonyRecord& rec) {
  std::array<std::uint8_t, store::ColonyRecord::kEncodedSize> out;
  rec.Encode(out);
  return out;
}

// A race port with a reactor and money to spend: its day has every kind of line.
store::ColonyRecord RacePort(store::Comp money = 90000) {
  store::ColonyRecord rec;
  rec.name.set("Vega");
  rec.owner = 203;
  rec.colonists = 4000;
  rec.factories = 2;
  // The last stock, 400, grows by 80 from two factories at 80 percent staff. That is above the
  // threshold of 250, so the day also builds four factories.
  rec.stock = {5000, 4000, 3000, 2000, 400};
  rec.production.fill(50);
  rec.money = money;
  rec.purchaseCursor = 1;
  rec.devices[0] = store::MakeDevice(13, 2);
  return rec;
}

// What the run must come to however the days were planned: each record's own day, and
// the heading and lines of each day in the order the days were given.
struct WorkedOut {
  std::vector<store::ColonyRecord> records;
  ProductionReport report;
};
WorkedOut FromScratch(const std::vector<std::pair<int, store::ColonyRecord>>& given) {
  WorkedOut out;
  // The binding copies each pair, so the caller's records stay as they were.
  for (auto [n, rec] : given) {
    out.report.SectorHeading(n);
    LiveOneDay(rec, out.report);
    out.records.push_back(rec);
  }
  return out;
}

TEST(ColonyDays, AChangedRecordHasItsDayWorkedOutAnew) {
  struct Case {
    const char* what;
    std::function<void(store::ColonyRecord&)> change;
    bool planUsed;
  };
  // One differing byte is enough to drop the plan, even one that no figure of the day is worked
  // out from.
  const Case cases[] = {
      {"unchanged", [](store::ColonyRecord&) {}, true},
      {"a sale meanwhile", [](store::ColonyRecord& r) { r.stock[1] -= 700; r.money += 900; }, false},
      {"a byte past the name", [](store::ColonyRecord& r) { r.name.raw[15] = 'x'; }, false},
      {"a reserved byte", [](store::ColonyRecord& r) { r.reserved[3] = 1; }, false},
      {"sold to a player", [](store::ColonyRecord& r) { r.owner = 7; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ColonyDays days(1);
    days.Plan(30, RacePort());
    store::ColonyRecord fresh = RacePort();
    c.change(fresh);
    // Worked out before Live, which overwrites `fresh` with the record after its day.
    const WorkedOut expected = FromScratch({{30, fresh}});
    EXPECT_EQ(c.planUsed, days.Live(30, fresh));
    EXPECT_EQ(Bytes(expected.records[0]), Bytes(fresh));
    EXPECT_EQ(expected.report.text(), days.Report());
  }
}

// Three colonies planned in order; the run may give them their days otherwise.
TEST(ColonyDays, TheReportFollowsTheDaysAsGiven) {
  const std::vector<std::pair<int, store::ColonyRecord>> read = {
      {10, RacePort(50000)}, {20, RacePort(90000)}, {30, RacePort(200000)}};
  store::ColonyRecord changed = RacePort(90000);
  changed.colonists = 100;
  struct Case {
    const char* what;
    std::vector<std::pair<int, store::ColonyRecord>> given;
  };
  // A change in the middle copies one planned day and then appends; a change in the first copies
  // nothing. Sector 40 holds the same record as sector 20 but was never planned, so its day is
  // worked out anew: plans are found by sector, not by content.
  const Case cases[] = {
      {"as planned", read},
      {"the middle one changed", {read[0], {20, changed}, read[2]}},
      {"the first one changed", {{10, changed}, read[1], read[2]}},
      {"the last one never given", {read[0], read[1]}},
      {"in another order", {read[1], read[0], read[2]}},
      {"a sector never planned", {read[0], read[1], {40, read[1].second}, read[2]}},
      {"none given", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ColonyDays days(read.size());
    // All days are planned before the first is given, as in the daily run.
    for (const auto& [n, rec] : read) days.Plan(n, rec);
    const WorkedOut expected = FromScratch(c.given);
    for (std::size_t i = 0; i < c.given.size(); ++i) {
      store::ColonyRecord fresh = c.given[i].second;
      days.Live(c.given[i].first, fresh);
      EXPECT_EQ(Bytes(expected.records[i]), Bytes(fresh)) << i;
    }
    EXPECT_EQ(expected.report.text(), days.Report());
  }
}

}  // namespace
}  // namespace maintenance
