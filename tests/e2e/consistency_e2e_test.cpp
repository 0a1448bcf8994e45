// Two or three real nodes on one game directory, each caller at a prompt while another
// node changes the same records: whatever the callers answer, nothing is created or
// lost.
#include <gtest/gtest.h>

#include <memory>

#include "equipment/ship_stats.h"
#include "game_fixture.h"
#include "store/commodities.h"

namespace {

using e2e::Answer;
using e2e::Expect;
using e2e::GameFixture;
using store::Comp;

constexpr int kSector = 77;
constexpr int kMetals = 2;

void Quit(e2e::PtySession& node) {
  ASSERT_TRUE(Answer(node, "Q", "are you sure (Y/N) ? "));
  node.Send("Y\r");
  EXPECT_EQ(0, node.Finish(e2e::kStep)) << node.Text();
}

void PutPort(GameFixture& game, const store::ColonyRecord& port) {
  game.Edit([&](store::Store& s) {
    s.WriteColony(kSector, port);
    s.Sector(kSector).contents = 1 << (store::kFlagPort - 1);
    s.WriteSector(kSector);
  });
}

TEST(Consistency, TwoNodesBuyingAtOnePortBothTakeTheirGoods) {
  GameFixture game({"Alma One", "Bert Two"}, kSector);
  const store::ColonyRecord before = e2e::MakePort(store::kFirstRace, kMetals, 200, 100000);
  PutPort(game, before);
  auto one = game.Start(1, 1);
  auto two = game.Start(2, 2);
  for (auto* node : {one.get(), two.get()}) {
    ASSERT_TRUE(Answer(*node, "P", "Buy how many [75] ? "));
    ASSERT_TRUE(Answer(*node, "75", "Is it a deal (Y/N) ? "));
  }
  for (auto* node : {one.get(), two.get()}) ASSERT_TRUE(Answer(*node, "Y", "Main command (?=Help) ? "));
  Quit(*one);
  Quit(*two);

  const store::ColonyRecord after = game.Colony(kSector);
  const Comp price = before.priceLow[kMetals - 1];
  EXPECT_EQ(before.stock[kMetals - 1] - 150, after.stock[kMetals - 1]);
  EXPECT_EQ(before.money + 150 * price, after.money);
  for (int n : {1, 2}) EXPECT_EQ(75, equipment::CargoCarried(game.Player(n), kMetals)) << n;
}

}  // namespace
