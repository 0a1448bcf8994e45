// Probes, photon torpedoes and energy bought by the unit.
#include <gtest/gtest.h>

#include "equipment/sol_store.h"
#include "equipment/sol_test_fixture.h"

namespace equipment {
namespace {

using harness::Has;

// Buys probes, torpedoes and energy with scripted answers and checks the text shown, then the
// count and credits in the saved record. The limit each dialogue offers comes from the credits and
// the unit price, so the tests set the credits before running it or rely on the fixture's 125000.
class SolSuppliesTest : public testing::SolTest {};

TEST_F(SolSuppliesTest, ProbeLimitIsWhatTheMoneyBuys) {
  struct Case {
    store::Comp credits;
    const char* answer;
    const char* says;
    store::Comp probesAfter, creditsAfter;
  };
  // With 999 credits at 250 each the limit is 3: three probes cost 750 and leave 249, a fourth is
  // refused. A debt of 500 gives a limit of -2, so even one probe is too many.
  const Case cases[] = {
      {999, "3", "Done.\n", 13, 249},
      {999, "4", "You cannot afford that much!\n", 10, 999},
      {999, "0", "<Abort>\n", 10, 999},
      {999, "", "<Abort>\n", 10, 999},
      {999, "two", "<Abort>\n", 10, 999},
      {999, "2.6", "Done.\n", 13, 249},  // rounded
      {1000, "4", "Done.\n", 14, 0},      // exactly the money
      {-500, "1", "You cannot afford that much!\n", 10, -500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.credits) + " " + c.answer);
    // Both fields are set for each case, since a successful purchase in one case would otherwise
    // carry over into the next.
    Change([&](store::PlayerRecord& p) {
      p.credits = c.credits;
      p.probes = 10;
    });
    const std::string text = node.Run(BuyProbes, std::string(c.answer) + "\r");
    const store::Comp most = store::FloorDiv(c.credits, 250);
    EXPECT_TRUE(Has(text, "<Purchase probes>\n\nYou can buy up to " + std::to_string(most) +
                              " probes 250 credits/probe. Purchase how many ? " + c.answer +
                              "\n" + c.says))
        << text;
    EXPECT_EQ(c.probesAfter, Saved().probes);
    EXPECT_EQ(c.creditsAfter, Saved().credits);
  }
}

TEST_F(SolSuppliesTest, TorpedoesAndEnergyUseTheirOwnPrices) {
  // 7600 buys ten torpedoes at 750 and leaves 100, which is exactly five units of energy at 20.
  SetCredits(7600);
  const std::string torpedoes = node.Run(BuyTorpedoes, "10\r");
  EXPECT_TRUE(Has(torpedoes,
                  "<Purchase Photon Torpedoes>\n\n"
                  "(Note: A Torpedo Tube is necessary to launch torpedoes)\n\n"
                  "You can buy up to 10 torpedoes 750 credits/torpedo. Purchase how many ? 10\n"
                  "Done.\n"))
      << torpedoes;
  EXPECT_EQ(10, Saved().torpedoes);
  const std::string energy = node.Run(BuyEnergy, "5\r");
  EXPECT_TRUE(Has(energy, "<Purchase Energy>\n\nYou can buy up to 5 energy units 20 credits/unit. "
                          "Purchase how many ? 5\nDone.\n"))
      << energy;
  // The five units are added to the 1500 the ship already had.
  EXPECT_EQ(1505, Saved().energy);
  EXPECT_EQ(0, Saved().credits);
}

TEST_F(SolSuppliesTest, ProbePriceComesFromTheGameSettings) {
  node.game.config.probeCost = 1000;
  // 125000 / 1000 = 125. The empty answer aborts the purchase, as only the offer matters here.
  EXPECT_TRUE(Has(node.Run(BuyProbes, "\r"), "You can buy up to 125 probes 1000 credits/probe."));
}

}  // namespace
}  // namespace equipment
