// Docking and the guided pass at a hand-made port.
#include "trade/port_trading.h"

#include <gtest/gtest.h>

#include "trade/quick_trade.h"
#include "trade/test_port.h"
#include "testing/whole_visit.h"

namespace trade {
namespace {

// SOL's own menu sits above trading; a stand-in shows where it would run.
void Dock(visit::Game& g) {
  DockAtPort(g, false, [](visit::Game& game) { game.door.WriteLine("[SOL's menu]"); });
}

class QuickTradeTest : public ::testing::Test, protected testing::PortFixture {};

// The bare Enter takes the offered 10 and Y confirms; each 0 passes over one purchase. Metals are
// wanted too, but none are aboard, so that question is not asked. The sale makes 1070 credits and
// frees all 75 holds, and money then sets the purchase limits: 1070 / 15 = 71.3 gives 71, 1070 /
// 20 = 53.5 goes to the even 54, and 1070 / 50 = 21.4 gives 21.
TEST_F(QuickTradeTest, ListsThePortAndOffersWhatItBuysThenWhatItSells) {
  SetShip(1000, {10, 0, 0, 0, 0});
  const std::string text = node.Try(Dock, "\rY\r0\r0\r0\r");
  EXPECT_EQ(harness::TestNode::End::kReturned, node.last);
  EXPECT_EQ(
      "<Dock>\n\n"
      "Welcome to Vega Exchange, owned and operated by " + s.PlayerName(store::kFirstRace) + ".\n"
      "\n"
      "#  Name            Status   Qty\n"
      "=  ==============  =======  ==========\n"
      "1  Farming.......  Buying   500       \n"
      "2  Metals/mining.  Buying   1000      \n"
      "3  Industrial....  Selling  200       \n"
      "4  Energy........  Selling  100       \n"
      "5  Prod-inc......  Selling  300       \n"
      "\n"
      "You have 1000 credits and 65 empty cargo holds.\n"
      "\n"
      "You may sell up to 10 units of farming at 7 credits/unit.\n"
      "Sell how many [10] ? \n"
      "\n"
      "We'll buy 10 units of farming from you for you 70 credits.\n"
      "Is it a deal (Y/N) ? Y\n"
      "\n"
      "You may purchase up to 71 units of industrial at 15 credits/unit.\n"
      "Buy how many [71] ? 0\n"
      "\n"
      "You may purchase up to 54 units of energy at 20 credits/unit.\n"
      "Buy how many [54] ? 0\n"
      "\n"
      "You may purchase up to 21 units of prod-inc at 50 credits/unit.\n"
      "Buy how many [21] ? 0\n",
      text);
  EXPECT_EQ(1070, Player().credits);
  EXPECT_EQ(0, Cargo(1));
  EXPECT_EQ(510, Port().stock[0]);
  EXPECT_EQ(100000 - 70, Port().money);
}

TEST_F(QuickTradeTest, NoPortNoTrade) {
  // Empties the sector, so docking stops before it reads a port or asks for a key.
  harness::SetContents(s, kSector, 0);
  EXPECT_EQ("<Dock>\n\nThere is no port in this sector!\n", node.Try(Dock, ""));
  EXPECT_EQ(harness::TestNode::End::kReturned, node.last);
}

TEST_F(QuickTradeTest, SolLeadsToItsMenuInsteadOfTrading) {
  SetPort({500, 2000, 5200, 2100, 300}, 1000, 100000,
          store::kColonyTrading | store::kColonySol | store::kColonyForSale);
  const std::string text = node.Try(Dock, "");
  EXPECT_NE(std::string::npos, text.find("Welcome to Vega Exchange")) << text;
  EXPECT_NE(std::string::npos, text.find("[SOL's menu]")) << text;
  EXPECT_EQ(std::string::npos, text.find("#  Name")) << text;
}

// Enter takes the default of 10, 4.6 rounds to 5, and abc counts as 0. A lone space is not an
// empty answer, so it gives 0 too instead of the default. At the second question only y or Y
// agrees; YES and a bare Enter decline.
TEST_F(QuickTradeTest, TheAnswersDecideWhatIsSold) {
  struct Case {
    std::string keys;
    store::Comp sold;
  };
  const Case cases[] = {
      {"\rY\r", 10},  {"4\rY\r", 4},  {"4.6\rY\r", 5}, {" 3\ry\r", 3},
      {"4\rN\r", 0},  {"4\rYES\r", 0}, {"4\r\r", 0},    {"abc\r", 0},
      {"0\r", 0},      {"-3\r", 0},     {" \r", 0},
  };
  for (const Case& c : cases) {
    // A port with nothing to sell, so the sale is the only offer.
    SetPort({500, 2000, 5000, 2000, 0}, 1000, 100000);
    SetShip(0, {10, 0, 0, 0, 0});
    const std::string text = node.Try(Dock, c.keys);
    // A key left over would mean that a question the case expects was not asked.
    EXPECT_FALSE(node.io.port.HasInput()) << c.keys;
    EXPECT_EQ(harness::TestNode::End::kReturned, node.last) << c.keys << text;
    EXPECT_EQ(10 - c.sold, Cargo(1)) << c.keys;
    EXPECT_EQ(7 * c.sold, Player().credits) << c.keys;
    EXPECT_EQ(500 + c.sold, Port().stock[0]) << c.keys;
    EXPECT_EQ(100000 - 7 * c.sold, Port().money) << c.keys;
  }
}

// The metals aboard leave 75 - 20 = 55 holds, the tightest limit on industrial. Asking for 999
// ends the pass before energy and prod-inc, but the farming sale was stored when it was agreed and
// stays.
TEST_F(QuickTradeTest, AskingTooMuchEndsThePassAndKeepsTheDealsMade) {
  SetShip(1000, {10, 20, 0, 0, 0});
  const std::string text = node.Try(Dock, "\rY\r0\r999\r");
  EXPECT_EQ(harness::TestNode::End::kReturned, node.last);
  const std::string ending = "Buy how many [55] ? 999\n\nYou cannot buy that much!\n";
  ASSERT_GE(text.size(), ending.size());
  EXPECT_EQ(ending, text.substr(text.size() - ending.size())) << text;
  EXPECT_EQ(1070, Player().credits);
  EXPECT_EQ(0, Cargo(1));
  EXPECT_EQ(20, Cargo(2));
  EXPECT_EQ(510, Port().stock[0]);
  EXPECT_EQ(100000 - 70, Port().money);
}

// One above the limit is enough, and the failed sale keeps QuickTrade from starting the buying
// round.
TEST_F(QuickTradeTest, AskingTooMuchToSellOffersNoPurchases) {
  SetShip(1000, {10, 0, 0, 0, 0});
  const std::string text = node.Try(Dock, "11\r");
  EXPECT_EQ(harness::TestNode::End::kReturned, node.last);
  EXPECT_NE(std::string::npos, text.find("Sell how many [10] ? 11\n\nYou cannot sell that much!\n"));
  EXPECT_EQ(std::string::npos, text.find("purchase")) << text;
  EXPECT_EQ(10, Cargo(1));
}

// The sale brings 70 credits, and 70 / 15 = 4.67 rounds to 5 units for 75, which leaves -5. Energy
// and prod-inc are then not offered, as a debt pays for nothing.
TEST_F(QuickTradeTest, ASaleFundsTheNextPurchase) {
  SetShip(0, {10, 0, 0, 0, 0});
  const std::string text = node.Try(Dock, "\rY\r\rY\r0\r0\r");
  EXPECT_NE(std::string::npos,
            text.find("You may purchase up to 5 units of industrial at 15 credits/unit.\n"
                      "Buy how many [5] ? \n\n5 units of industrial will cost you 75 credits.\n"))
      << text;
  EXPECT_EQ(-5, Player().credits) << "the rounded limit may overdraw";
  EXPECT_EQ(5, Cargo(3));
  EXPECT_EQ(5200 - 5, Port().stock[2]);
  EXPECT_EQ(100000 - 70 + 75, Port().money);
}

TEST_F(QuickTradeTest, StackedAnswersFromTheMainPrompt) {
  SetShip(1000, {10, 0, 0, 0, 0});
  node.ClearReceived();
  // The semicolons split one typed line into answers: P docks, 4 and Y sell four units, and the
  // zeros pass over the three purchases. The main loop then wants more input, so the run ends out
  // of keys.
  node.Type("P;4;Y;0;0;0\r");
  EXPECT_EQ(harness::TestNode::End::kOutOfKeys, node.Run(harness::MainLoop));
  EXPECT_EQ(6, Cargo(1));
  EXPECT_EQ(504, Port().stock[0]);
  EXPECT_EQ(1028, Player().credits);
}

TEST_F(QuickTradeTest, ACallLostUnderwayStillRecordsThePortsSide) {
  SetShip(1000, {10, 0, 0, 0, 0});
  // The keys end with the Y that agrees to the sale, so the call drops with the purchases still to
  // come. The sale must stand on both records all the same.
  node.io.port.HangUpWhenDrained();
  node.Try(Dock, "\rY\r");
  EXPECT_EQ(harness::TestNode::End::kProgramEnd, node.last);
  EXPECT_EQ(1070, Player().credits);
  EXPECT_EQ(510, Port().stock[0]);
  EXPECT_EQ(100000 - 70, Port().money);
}

}  // namespace
}  // namespace trade
