/*
 * Checks the worth history from two sides: through real maintenance runs in a temporary game
 * directory, and through plain add, encode and decode calls in memory. The first test works out a
 * player's worth after each run and compares it with what that run stored. The second overfills
 * the history, then hands the decoder cut and falsified bytes.
 */
#include "store/worth_history.h"

#include <gtest/gtest.h>

#include "maintenance/maintenance.h"
#include "news/rankings.h"
#include "store/store.h"
#include "testing/test_node.h"

namespace maintenance {
namespace {

TEST(WorthHistory, EachDailyRunAddsADayOfTheRankingsWorths) {
  harness::TempGameDir dir;
  harness::TestNode node(dir);
  node.CreatePlayer();
  const int me = node.store.currentPlayer;
  EXPECT_EQ(0, store::ReadWorthHistory(dir.path().string()).day);

  std::vector<store::Comp> expected;
  for (int run = 0; run < 3; ++run) {
    node.store.UpdatePlayer(me, [&](store::PlayerRecord& p) { p.credits += 1000 * (run + 1); });
    const news::ColonyTotals totals = news::CollectColonyTotals(node.game);
    // The clock moves a day before each run, so the three entries are stamped the 11th, 12th and
    // 13th.
    node.io.AdvanceClock(24 * 3600);
    ASSERT_EQ(harness::TestNode::End::kReturned, node.Run(RunMaintenance));
    // The run itself charges reactors; the history holds the worth after it.
    expected.push_back(news::PlayerWorth(node.game, me, totals).worth);
  }
  const store::WorthHistory history = store::ReadWorthHistory(dir.path().string());
  EXPECT_EQ(3, history.day);
  ASSERT_EQ(3u, history.days.size());
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(static_cast<int>(k) + 1, history.days[k].day);
    EXPECT_EQ(expected[k], history.days[k].worth[static_cast<std::size_t>(me)]) << k;
    EXPECT_EQ(0, history.days[k].worth[static_cast<std::size_t>(me) + 1]) << "no ship, no worth";
  }
  EXPECT_EQ(11, history.days[0].when.day);
  EXPECT_EQ(13, history.days[2].when.day);
  EXPECT_LT(history.days[0].worth[static_cast<std::size_t>(me)], history.days[2].worth[static_cast<std::size_t>(me)]);
}

TEST(WorthHistory, KeepsTheNewestDaysOnlyAndSurvivesADamagedFile) {
  store::WorthHistory history;
  store::Worths worth{};
  for (int d = 1; d <= store::kWorthHistoryDays + 5; ++d) {
    worth[7] = d * 100;
    store::AddWorthDay(history, doorkit::DateTime{}, worth);
  }
  std::vector<std::uint8_t> bytes = store::EncodeWorthHistory(history);
  EXPECT_EQ(store::kWorthHeaderSize + store::kWorthHistoryDays * store::kWorthDaySize, bytes.size());
  store::WorthHistory read = store::DecodeWorthHistory(bytes);
  // The day number keeps counting past the bound; it is not the number of days held.
  EXPECT_EQ(store::kWorthHistoryDays + 5, read.day);
  ASSERT_EQ(static_cast<std::size_t>(store::kWorthHistoryDays), read.days.size());
  // Five days more than fit were added, so days 1 to 5 have dropped out and day 6, worth 6 * 100 =
  // 600, is the oldest.
  EXPECT_EQ(6, read.days.front().day);
  EXPECT_EQ(600, read.days.front().worth[7]);
  EXPECT_EQ(store::kWorthHistoryDays + 5, read.days.back().day);

  // Cut in the middle of a day, and a count past the bound: what is whole is read.
  bytes.resize(store::kWorthHeaderSize + 2 * store::kWorthDaySize + 10);
  bytes[4] = 0xFF;
  bytes[5] = 0x7F;
  read = store::DecodeWorthHistory(bytes);
  // The 10 bytes of the third day are ignored, whatever the count claims.
  EXPECT_EQ(2u, read.days.size());
  // Three bytes are too few even for the header, and give an empty history.
  EXPECT_TRUE(store::DecodeWorthHistory(std::vector<std::uint8_t>(3, 0xFF)).days.empty());
}

}  // namespace
}  // namespace maintenance
