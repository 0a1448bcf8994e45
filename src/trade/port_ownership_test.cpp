// Buying a port through the port command menu's "U".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "store/records.h"
#include "store/test_record_writer.h"
#include "trade/port_trading.h"
#include "trade/test_port.h"

namespace trade {
namespace {

constexpr int kSeller = 5;  // a human player who owns the port in some cases

// Docks in command mode. The SOL callback captures nothing, as a plain function pointer requires,
// and fails the test if it is ever called.
void Menu(visit::Game& g) {
  DockAtPort(g, true, [](visit::Game&) { ADD_FAILURE() << "docked at SOL"; });
}

// Each test starts with a seller who holds 100 credits, so a payment to him shows up in his
// balance.
class PortOwnershipTest : public ::testing::Test, protected testing::PortFixture {
 protected:
  PortOwnershipTest() {
    store::PlayerRecord seller;
    seller.alias.set("ZED WINTERS");
    seller.credits = 100;
    store::RecordWriter(s).WritePlayer(kSeller, seller);
  }

  // Rewrites the port's owner, price and flags and leaves its stock and money alone. The trading
  // flag is set either way, so forSale changes nothing but the sale flag.
  void Offer(int owner, store::Comp askingPrice, bool forSale) {
    store::ColonyRecord port = Port();
    port.owner = static_cast<std::int16_t>(owner);
    port.askingPrice = askingPrice;
    port.flags = static_cast<std::int16_t>(store::kColonyTrading | (forSale ? store::kColonyForSale : 0));
    store::RecordWriter(s).WriteColony(kSector, port);
  }

  store::Comp Credits(int n) {
    store::PlayerRecord rec;
    s.ReadPlayer(n, rec);
    return rec.credits;
  }

  // What "U" said, up to the next menu prompt.
  std::string Purchase(const std::string& answers) {
    const std::string text = node.Try(Menu, "U\r" + answers + "Q\r");
    // The echoed U marks where the purchase text starts, and the 4 skips the marker itself. If the
    // marker never shows, the whole transcript comes back, so a failed comparison tells what
    // happened instead.
    const auto start = text.find("? U\n");
    const auto end = text.find("\nPort command", start);
    return start == std::string::npos ? text : text.substr(start + 4, end - start - 4);
  }

  // Gathers only the records addressed to the seller, so an empty string means he got no news.
  std::string PersonalNews() {
    std::string all;
    for (int n = 0; n < s.PlayerNewsCount(); ++n) {
      store::PlayerNewsRecord rec;
      s.ReadPlayerNews(n, rec);
      if (rec.recipient == kSeller) all += rec.text.str() + "\n";
    }
    return all;
  }

  // A news file that cannot be opened gives an empty string, not an error.
  std::string PublicNews() {
    std::ifstream in(s.PathOf("NEWS.VTL"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// None of the six cases gets as far as Buy: each is turned away or declined while the port is only
// being read. The too poor case is one credit short, and yes is a refusal because only a lone Y
// counts.
TEST_F(PortOwnershipTest, RefusalsLeaveEverythingAsItWas) {
  struct Case {
    const char* what;
    int owner;  // 0: the test player
    store::Comp askingPrice;
    bool forSale;
    store::Comp credits;
    const char* answers;
    const char* text;
  };
  const Case cases[] = {
      {"own port", 0, 5000, true, 9000, "", "<Purchasing information>\n\nYou already own this port!\n"},
      {"price switched off", kSeller, 5000, false, 9000, "",
       "<Purchasing information>\nThis port is not forsale!\n"},
      {"no price", kSeller, 0, true, 9000, "", "<Purchasing information>\nThis port is not forsale!\n"},
      {"broken price", kSeller, -10, true, 9000, "",
       "<Purchasing information>\nThis port is not forsale!\n"},
      {"too poor", kSeller, 5000, true, 4999, "",
       "<Purchasing information>\n\nThe current price of this trading establishment is 5000 "
       "credits.\nYou don't have enough cash.\n"},
      {"declined", kSeller, 5000, true, 9000, "yes\r",
       "<Purchasing information>\n\nThe current price of this trading establishment is 5000 "
       "credits.\nWanna buy it (Y/N) ? yes\n"},
  };
  for (const Case& c : cases) {
    const int owner = c.owner == 0 ? s.currentPlayer : c.owner;
    Offer(owner, c.askingPrice, c.forSale);
    SetShip(c.credits, {});
    EXPECT_EQ(c.text, Purchase(c.answers)) << c.what;
    EXPECT_EQ(harness::TestNode::End::kReturned, node.last) << c.what;
    EXPECT_EQ(owner, Port().owner) << c.what;
    EXPECT_EQ(c.askingPrice, Port().askingPrice) << c.what;
    EXPECT_EQ(c.credits, Player().credits) << c.what;
    EXPECT_EQ(100, Credits(kSeller)) << c.what;
  }
  EXPECT_EQ("", PersonalNews());
}

// 9000 - 5000 leaves the buyer 4000, and the seller's 100 become 5100. The owner is the one port
// field this sale changes, so price and sale flag carry over to the buyer.
TEST_F(PortOwnershipTest, BuyingFromAPlayerPaysHimAtOnce) {
  Offer(kSeller, 5000, true);
  SetShip(9000, {});
  EXPECT_EQ(
      "<Purchasing information>\n\nThe current price of this trading establishment is 5000 "
      "credits.\nWanna buy it (Y/N) ? y\nIt's yours!\n",
      Purchase("y\r"));
  EXPECT_EQ(4000, Player().credits);
  EXPECT_EQ(5100, Credits(kSeller));
  const store::ColonyRecord port = Port();
  EXPECT_EQ(s.currentPlayer, port.owner);
  EXPECT_EQ(5000, port.askingPrice) << "still for sale at the price just paid";
  EXPECT_EQ(store::kColonyTrading | store::kColonyForSale, port.flags);
  // A sale is news to nobody.
  EXPECT_EQ("", PersonalNews());
  EXPECT_EQ(std::string::npos, PublicNews().find("bought")) << PublicNews();
  // A second U finds the new owner in the stored record and stops before any question.
  EXPECT_NE(std::string::npos, Purchase("").find("You already own this port!"));
}

// The stored 750000 is not quoted, since a race's price is ColonyValue at the time of asking. The
// first U is declined, S1 sells the cargo to the port, and the second U must quote the changed
// worth, 140 lower.
TEST_F(PortOwnershipTest, ARaceSellsAtThePortsWorthAtTheMomentOfAsking) {
  const store::Comp raceCredits = Credits(store::kFirstRace);
  Offer(store::kFirstRace, 750000, true);
  SetShip(10000000, {70, 0, 0, 0, 0});
  const store::Comp worth = store::ColonyValue(Port(), node.game.config.torpedoCost);
  const std::string text = node.Try(Menu, "U\rN\rS1\rU\rY\rQ\r");
  // Selling 70 farming at 7 takes 490 from its money and adds 70 x 5 to its stock's worth.
  const store::Comp after = worth - 490 + 350;
  EXPECT_NE(std::string::npos, text.find("is " + std::to_string(worth) + " credits.\nWanna")) << text;
  EXPECT_NE(std::string::npos, text.find("is " + std::to_string(after) + " credits.\nWanna")) << text;
  EXPECT_EQ(10000000 + 490 - after, Player().credits);
  EXPECT_EQ(raceCredits + after, Credits(store::kFirstRace)) << "a race is paid like a player";
  EXPECT_EQ(s.currentPlayer, Port().owner);
  // The price paid replaces the stored 750000; a sale between players leaves that field alone.
  EXPECT_EQ(after, Port().askingPrice);
  EXPECT_EQ("", PersonalNews());
}

}  // namespace
}  // namespace trade
