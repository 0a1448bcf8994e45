// Rankings of a few players with known credits, probes, devices and colonies.
#include "news/rankings.h"

#include <gtest/gtest.h>

#include <map>

#include "news/report_test_node.h"
#include "store/test_record_writer.h"

namespace {

class RankingsTest : public news::testing::ReportTest {
 protected:
  // Player n with a ship (unless `ship` is false) and a position (unless sector 0).
  store::PlayerRecord& Player(int n, const std::string& alias, store::Comp credits,
                              int sector = 5, bool ship = true) {
    store::PlayerRecord& rec = players[n];
    rec = store::PlayerRecord{};
    rec.inUse = 1;
    rec.alias.set(alias);
    rec.bbsName.set(alias);
    rec.credits = credits;
    rec.shipFlags = ship ? 1 : 0;
    sectors[n] = sector;
    return rec;
  }

  std::string Rank() {
    for (const auto& [n, rec] : players) {
      store::RecordWriter(node.store).WritePlayer(n, rec);
      node.store.SetPlayerSector(n, sectors[n]);
    }
    return node.Run(news::RankPlayers, "");
  }

  std::map<int, store::PlayerRecord> players;
  std::map<int, int> sectors;
};

constexpr const char* kTop =
    "<Rank Players>\n"
    "\n"
    "Calculating col/port values...Loading player values...      Sorting player values...      "
    "Player rankings:           \n"
    "\n"
    "TM  Name                            Value        Rank (%)\n"
    "==  ==============================  ===========  ========\n";

TEST_F(RankingsTest, WorthIsCreditsProbesDevicesAndColonies) {
  // 1000 credits, 2 probes at 250, a colony worth its 70000 base: 71500.
  store::PlayerRecord& first = Player(me, "first mate", 1000);
  first.probes = 2;
  first.energy = 99999;  // energy, torpedoes and cargo count for nothing
  first.torpedoes = 50;
  Place(700, store::kFlagColony, "Homestead", me);
  Player(2, "second", 71500);  // equal worth: listed after player 1
  Player(3, "the very long alias of a pilot", 143000);
  Player(4, "shipless", 999999, 5, false);
  Player(5, "nowhere", 999999, 0);
  Player(6, "in debt", -100);
  store::PlayerRecord& fitted = Player(7, "fitted", 10000);
  fitted.devices[0].kind = 1;
  fitted.devices[0].deviceClass = 1;
  fitted.devices[0].values[0] = 123456;  // a device is worth its price, not its contents
  const store::Comp fittedWorth = 10000 + store::DeviceValue(1, 1);
  const std::string fittedRank =
      std::to_string(store::RoundComp(static_cast<long double>(fittedWorth) * 100.0L / 143000.0L));

  const std::string worth = std::to_string(fittedWorth);
  EXPECT_EQ(std::string(kTop) +
                "    The Very Long Alias Of A             143000       100\n"
                "    Fitted                          " +
                std::string(11 - worth.size(), ' ') + worth +
                std::string(10 - fittedRank.size(), ' ') + fittedRank + "\n" +
                "    First Mate                            71500        50\n"
                "    Second                                71500        50\n\n",
            Rank());
}

TEST_F(RankingsTest, ComputerRacesAreNeverListed) {
  // The galaxy's ports belong to the races, who have no position.
  store::PlayerRecord& only = Player(me, "alone", 500);
  only.devices = {};
  EXPECT_EQ(std::string(kTop) + "    Alone                                   500       100\n\n",
            Rank());
  const news::ColonyTotals totals = news::CollectColonyTotals(node.game);
  EXPECT_GT(totals[201], 0);
  EXPECT_EQ(0, news::PlayerWorth(node.game, 201, totals).worth);
}

TEST_F(RankingsTest, TheBestHumanIsTheReferenceEvenBelowARace) {
  // A race given a position by hand outranks everybody; the ranks stay the humans'.
  Player(me, "human", 1000);
  node.store.SetPlayerSector(201, 3);
  const news::ColonyTotals totals = news::CollectColonyTotals(node.game);
  const news::Worth raceWorth = news::PlayerWorth(node.game, 201, totals);
  ASSERT_GT(raceWorth.worth, 1000);
  const std::string text = Rank();
  EXPECT_NE(std::string::npos, text.find("    Human                                  1000       100\n"));
  EXPECT_LT(text.find(raceWorth.name), text.find("Human"));
}

}  // namespace
