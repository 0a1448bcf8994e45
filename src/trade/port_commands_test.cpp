// Command mode at a hand-made port.
#include "store/test_record_writer.h"
#include "trade/port_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "trade/port_deal.h"
#include "trade/port_listing.h"
#include "trade/port_trading.h"
#include "trade/test_port.h"
#include "testing/whole_visit.h"

namespace trade {
namespace {

// The true argument leads to the command menu. Docking at SOL would mean the test stands in the
// wrong sector, so that callback fails the test.
void Menu(visit::Game& g) {
  DockAtPort(g, true, [](visit::Game&) { ADD_FAILURE() << "docked at SOL"; });
}

class PortCommandTest : public ::testing::Test, protected testing::PortFixture {
 protected:
  // The caller's text after the opening listing and credits line.
  std::string Commands(const std::string& keys) {
    // Try rather than Run, because a test may stop typing before Q and end out of keys.
    const std::string text = node.Try(Menu, keys);
    const auto start = text.find("empty cargo holds.\n");
    // 19 is the length of the searched text, newline included, so both must change together.
    // Without a match the whole text comes back and shows up in the failed comparison.
    return start == std::string::npos ? text : text.substr(start + 19);
  }
};

TEST_F(PortCommandTest, HelpListsTheCommands) {
  EXPECT_EQ(
      "\nPort command (?=Help) ? ?\n"
      "<Help>\n\n"
      "[B1] Buy farming         [S1] Sell farming\n"
      "[B2] Buy metals          [S2] Sell metals\n"
      "[B3] Buy industrial      [S3] Sell industrial\n"
      "[B4] Buy energy          [S4] Sell energy\n"
      "[B5] Buy prod-inc        [S5] Sell prod-inc\n"
      "\n"
      "[U]  Port purchasing information\n"
      "[V]  View port\n"
      "[Q]  Quit\n"
      "\nPort command (?=Help) ? Q\n",
      Commands("?\rQ\r"));
  EXPECT_EQ(harness::TestNode::End::kReturned, node.last);
}

// Each row runs one command on a fresh port and ship. In the B3 row 1000 credits at 15 would pay
// for 66 units and the port offers 200, so neither of these sets the 65; 65 * 15 = 975 leaves 25
// credits.
TEST_F(PortCommandTest, SellAndBuyAllMoveTheLargestAmount) {
  struct Case {
    std::string command;
    const char* line;  // empty: the command is ignored
    store::Comp farming, industrial, credits;
  };
  // Aboard: 10 farming, 1000 credits. The port sells 200 industrial at 15.
  const Case cases[] = {
      {"S1", "<Sell farming>\n\nYou sold 10 units of farming for 70 credits.", 0, 0, 1070},
      {"s1", "<Sell farming>\n\nYou sold 10 units of farming for 70 credits.", 0, 0, 1070},
      {"S3", "<Sell industrial>\n\nYou sold 0 units of industrial for 0 credits.", 10, 0, 1000},
      {"B3", "<Buy industrial>\n\nYou bought 65 units of industrial for 975 credits.", 10, 65, 25},
      {"B1", "<Buy farming>\n\nYou bought 0 units of farming for 0 credits.", 10, 0, 1000},
      {"S6", "", 10, 0, 1000},  {"B0", "", 10, 0, 1000}, {"S12", "", 10, 0, 1000},
      {"S", "", 10, 0, 1000},   {"SX", "", 10, 0, 1000}, {"X1", "", 10, 0, 1000},
      {"", "", 10, 0, 1000},    {"1S", "", 10, 0, 1000},
  };
  for (const Case& c : cases) {
    SetPort({500, 2000, 5200, 2100, 300}, 1000, 100000);
    SetShip(1000, {10, 0, 0, 0, 0});
    const std::string text = Commands(c.command + "\rQ\r");
    const std::string echo = "Port command (?=Help) ? " + c.command + "\n";
    const std::string quit = "\nPort command (?=Help) ? Q\n";
    EXPECT_EQ("\n" + echo + (*c.line != '\0' ? std::string(c.line) + "\n" : "") + quit, text)
        << c.command;
    EXPECT_EQ(c.farming, Cargo(1)) << c.command;
    EXPECT_EQ(c.industrial, Cargo(3)) << c.command;
    EXPECT_EQ(c.credits, Player().credits) << c.command;
    const store::ColonyRecord port = Port();
    EXPECT_EQ(500 + 10 - c.farming, port.stock[0]) << c.command;
    EXPECT_EQ(5200 - c.industrial, port.stock[2]) << c.command;
    // The port's money moves against the player's credits: 99930 after S1, 100975 after B3.
    EXPECT_EQ(100000 - (c.credits - 1000), port.money) << c.command;
  }
}

TEST_F(PortCommandTest, EveryDealIsStoredOnBothSidesAtOnce) {
  SetShip(1000, {10, 0, 0, 0, 0});
  // No Q follows, so the menu is cut off at its next prompt; the deal has to be in the stored
  // records by then, not saved on leaving.
  node.Try(Menu, "S1\r");
  ASSERT_EQ(harness::TestNode::End::kOutOfKeys, node.last);
  EXPECT_EQ(1070, Player().credits);
  EXPECT_EQ(510, Port().stock[0]);
}

// The deal is made on the records as they are when the caller agrees: another node's
// trade, spending or attack in between shrinks it, and both sides always match.
TEST_F(PortCommandTest, ADealShrinksToWhatIsLeftWhenTheCallerAgrees) {
  struct Case {
    const char* what;
    std::function<void(store::Store&)> meanwhile;
    Side side;
    int r;
    store::Comp asked, dealt;
  };
  // The port sells 200 industrial at 15 and pays 7 for farming; 10 farming aboard.
  const Case cases[] = {
      {"the port's stock was bought", [](store::Store& o) {
         store::ColonyRecord port;
         o.ReadColony(kSector, port);
         // Leaves 40 of the 200 on offer, so 60 asked becomes 40.
         port.stock[2] -= 160;
         store::RecordWriter(o).WriteColony(kSector, port);
       }, Side::kBuy, 3, 60, 40},
      {"the credits were spent", [](store::Store& o) {
         store::PlayerRecord rec;
         o.ReadPlayer(1, rec);
         // 300 credits at 15 pay for 20.
         rec.credits = 300;
         store::RecordWriter(o).WritePlayer(1, rec);
       }, Side::kBuy, 3, 60, 20},
      {"the cargo was raided", [](store::Store& o) {
         store::PlayerRecord rec;
         o.ReadPlayer(1, rec);
         // Takes 6 of the 10 farming, leaving 4 to sell.
         visit::UnloadCargo(rec, 6, 1);
         store::RecordWriter(o).WritePlayer(1, rec);
       }, Side::kSell, 1, 10, 4},
      {"the ship was destroyed", [](store::Store& o) {
         store::PlayerRecord rec;
         o.ReadPlayer(1, rec);
         // The cargo stays in the record, so only the cleared shipFlags can bring the deal to 0.
         rec.shipFlags = 0;
         store::RecordWriter(o).WritePlayer(1, rec);
       }, Side::kSell, 1, 10, 0},
  };
  for (const Case& c : cases) {
    SetPort({500, 2000, 5200, 2100, 300}, 1000, 100000);
    SetShip(1000, {10, 0, 0, 0, 0});
    // A second node on the same directory writes through its own store, so the first sees the
    // change only by reading the records again.
    harness::TestNode other(dir, {.node = 2, .firstName = "OTHER", .lastName = "NODE"});
    c.meanwhile(other.store);
    // Taken after the other node's change, so the checks below measure the deal alone.
    const store::ColonyRecord portMeanwhile = Port();
    const store::PlayerRecord shipMeanwhile = Player();
    const Deal deal = MakeDeal(node.game, c.side, kSector, c.r, c.asked);
    EXPECT_EQ(c.dealt, deal.units) << c.what;
    const auto i = static_cast<std::size_t>(c.r - 1);
    // Buying lowers stock and credits and raises the port's money and the cargo; selling is the
    // same with the sign turned.
    const store::Comp sign = c.side == Side::kBuy ? 1 : -1;
    EXPECT_EQ(portMeanwhile.stock[i] - sign * deal.units, Port().stock[i]) << c.what;
    EXPECT_EQ(portMeanwhile.money + sign * deal.total, Port().money) << c.what;
    EXPECT_EQ(shipMeanwhile.credits - sign * deal.total, Player().credits) << c.what;
    EXPECT_EQ(visit::CargoCarried(shipMeanwhile, c.r) + sign * deal.units, Cargo(c.r)) << c.what;
    other.Stop();
  }
}

TEST_F(PortCommandTest, ViewShowsThePortAsItIsNow) {
  SetShip(1000, {10, 0, 0, 0, 0});
  // The opening need is 500; selling 10 brings it to 490, which V must show by reading the port
  // anew.
  const std::string text = Commands("S1\rV\rQ\r");
  EXPECT_NE(std::string::npos, text.find("<View Port>\n\n#  Name            Status   Qty\n"
                                         "=  ==============  =======  ==========\n"
                                         "1  Farming.......  Buying   490       \n"))
      << text;
  EXPECT_EQ(std::string::npos, text.find("You have ")) << "the credits line comes only once";
}

TEST_F(PortCommandTest, TheTradingMacrosKeysFromTheMainPrompt) {
  SetShip(1000, {10, 0, 0, 0, 0});
  node.ClearReceived();
  // One line answers four prompts in turn: PC at the main prompt, then S1, B4 and Q in the menu. Q
  // returns to the main loop, which then finds no keys, hence kOutOfKeys.
  node.Type("PC;S1;B4;Q\r");
  EXPECT_EQ(harness::TestNode::End::kOutOfKeys, node.Run(harness::MainLoop));
  EXPECT_EQ(0, Cargo(1));
  EXPECT_EQ(54, Cargo(4)) << "1070 credits buy 53.5 units of energy at 20, rounded to even";
  EXPECT_EQ(1070 - 54 * 20, Player().credits);
  const store::ColonyRecord port = Port();
  EXPECT_EQ(510, port.stock[0]);
  EXPECT_EQ(2100 - 54, port.stock[3]);
  EXPECT_EQ(100000 - 70 + 54 * 20, port.money);
}

TEST_F(PortCommandTest, ListingShowsBuyingForANeedAndSellingOtherwise) {
  struct Case {
    store::Comp colonists, metals;
    const char* line;
  };
  // In these rows the need is 7500, three times the 2500 colonists: 1000 in stock leaves 6500 to
  // buy, 8000 leaves 500 to sell, and exactly 7500 counts as selling 0.
  const Case cases[] = {
      {2500, 1000, "2  Metals/mining.  Buying   6500      "},
      {2500, 8000, "2  Metals/mining.  Selling  500       "},
      {2500, 7500, "2  Metals/mining.  Selling  0         "},
  };
  for (const Case& c : cases) {
    SetPort({0, c.metals, 0, 0, 0}, c.colonists, 0);
    node.ClearReceived();
    ShowPortListing(node.game, Port());
    const std::string text = node.CallerText();
    EXPECT_NE(std::string::npos, text.find(std::string("\n") + c.line + "\n")) << text;
    // Prod-inc has no stock in these rows and still reads as selling, so the colonists here create
    // no need for it.
    EXPECT_NE(std::string::npos, text.find("\n5  Prod-inc......  Selling  0         \n")) << text;
  }
}

}  // namespace
}  // namespace trade
