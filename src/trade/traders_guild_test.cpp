// The Trader's Guild and its port ownership report.
#include "store/test_record_writer.h"
#include "trade/traders_guild.h"

#include <gtest/gtest.h>

#include "trade/test_port.h"

namespace trade {
namespace {

class TradersGuildTest : public ::testing::Test, protected testing::PortFixture {
 protected:
  // Places a copy of the port at kSector under another owner, so every port made here has the same
  // surplus and totals are simple multiples.
  void Own(int sector, int owner) {
    store::ColonyRecord port = Port();
    port.owner = static_cast<std::int16_t>(owner);
    harness::PlacePort(s, sector, port);
  }
  // The leading newline makes the name match only at the start of a line. An owner without a line
  // gives "".
  static std::string LineOf(const std::string& text, const std::string& name) {
    const auto at = text.find("\n" + name);
    return at == std::string::npos ? "" : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
  }
};

// Covers an unknown answer, which only brings the question back, and a lower-case "p", which runs
// the report all the same.
TEST_F(TradersGuildTest, HelpAndReport) {
  Own(kSector, s.currentPlayer);
  const std::string text = node.Try(TradersGuild, "?\rX\rp\rQ\r");
  EXPECT_EQ(0u, text.find("<Traders Guild>\n\nTrader's Guild command (?=Help) ? ?\n<Help>\n\n"
                          "[P] Port ownership\n[Q] Quit\n\n"
                          "Trader's Guild command (?=Help) ? X\n\n"
                          "Trader's Guild command (?=Help) ? p\n<Port Ownership>\n\n"
                          "Player                Ports  Farming  Metals   Indstry  Energy   ProdInc\n"
                          "--------------------  -----  -------  -------  -------  -------  -------\n"))
      << text;
  EXPECT_EQ(harness::TestNode::End::kReturned, node.last);
  // The report holds a sector batch while it counts; it must be released by the time the guild
  // returns.
  EXPECT_FALSE(s.batchSectors);
}

TEST_F(TradersGuildTest, OwnersAreCountedWithTheSurplusOfTheirPorts) {
  store::PlayerRecord other;
  other.alias.set("ZED");
  store::RecordWriter(s).WritePlayer(5, other);
  // Surplus of the fixture's port: -500 farming, -1000 metals, 200, 100, 300.
  Own(kSector, s.currentPlayer);
  std::string text = node.Try(ShowPortOwnership, "");
  EXPECT_EQ("Test Pilot                1     -500    -1000      200      100      300  ",
            LineOf(text, "Test Pilot"))
      << text;
  // Player 5 exists but owns nothing yet, so this shows that the line depends on ports, not on the
  // player record.
  EXPECT_EQ("", LineOf(text, "Zed")) << "no ports, no line";
  Own(kSector + 1, s.currentPlayer);
  Own(kSector + 2, 5);
  text = node.Try(ShowPortOwnership, "");
  // Two identical ports double every figure: 2 x -500 farming, 2 x 300 prod-inc. Shortages add up
  // just as surpluses do.
  EXPECT_EQ("Test Pilot                2    -1000    -2000      400      200      600  ",
            LineOf(text, "Test Pilot"));
  EXPECT_EQ("Zed                       1     -500    -1000      200      100      300  ",
            LineOf(text, "Zed"));
  // Every computer race owns ports at galaxy creation.
  for (int race = store::kFirstRace; race < store::kFirstRace + 6; ++race) {
    EXPECT_NE("", LineOf(text, s.PlayerName(race))) << race;
  }
}

}  // namespace
}  // namespace trade
