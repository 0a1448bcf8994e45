// SOL's menu and its two store menus.
#include <gtest/gtest.h>

#include "equipment/sol_menu.h"
#include "equipment/sol_store.h"
#include "equipment/sol_test_fixture.h"

namespace equipment {
namespace {

using harness::Has;

// Drives the SOL menu and its ship and colony submenus with scripted keys, checking that commands
// reach their dialogues and that purchases end up in the saved player. Each script must also
// answer the questions of the dialogues it opens and then leave them, because a leftover or
// missing key would shift every later answer.
class SolMenuTest : public testing::SolTest {};

TEST_F(SolMenuTest, HelpAndLeaving) {
  const std::string text = node.Run(SolMenu, "?\rQ\r");
  EXPECT_EQ("\nSol command (?=Help) ? ?\n<Help>\n\n"
            "[A] Pay off your sol account\n[C] Commodities trading\n[G] Get some money\n"
            "[P] Colony configuration\n[Q] Leave Sol\n[S] Ship Configuration\n[T] Traders guild\n"
            "\nSol command (?=Help) ? Q\n",
            text);
}

TEST_F(SolMenuTest, EveryRoundShowsTheDebtAsItNowStands) {
  Change([](store::PlayerRecord& p) {
    p.solDebt = 50000;
    p.credits = 30000;
  });
  // The first "A" pays 30000, the second is left with an empty line, and the lower-case "q" shows
  // that commands ignore case.
  const std::string text = node.Run(SolMenu, "A\r30000\rA\r\rq\r");
  EXPECT_TRUE(Has(text, "\nYou owe SOL 50000 credits for SOS ship towing.\nSol command (?=Help) ? A\n"
                        "<Pay Account>\n"))
      << text;
  EXPECT_TRUE(Has(text, "\nYou owe SOL 20000 credits for SOS ship towing.\nSol command (?=Help) ? A\n"))
      << text;
  // With no credits left the limit is the smaller of 20000 and 0, so the prompt offers 0.
  EXPECT_TRUE(Has(text, "[0] ? \n<Abort>\n"));
  EXPECT_EQ(20000, Saved().solDebt);
  EXPECT_EQ(0, Saved().credits);
}

TEST_F(SolMenuTest, CommoditiesTradeWithSolsOwnPort) {
  const std::string text = node.Run(SolMenu, "C\r0\r0\r0\r0\r0\rQ\r");
  EXPECT_TRUE(Has(text, "? C\n")) << text;
  EXPECT_TRUE(Has(text, "You may purchase up to 75 units of farming at 5 credits/unit.\n")) << text;
  EXPECT_TRUE(Has(node.Run(SolMenu, "T\rQ\rQ\r"), "? T\n<Traders Guild>\n\n"
                                             "Trader's Guild command (?=Help) ? Q\n\nSol command"));
}

TEST_F(SolMenuTest, SubMenusAndGetMoneyAreReached) {
  node.game.config.moneyPassword = "MOONDEW";
  // The first two "Q" answers close only their submenus; the last one leaves SOL's menu. "G" takes
  // two lines, the password and the amount.
  const std::string text = node.Run(SolMenu, "S\rQ\rP\rQ\rG\rmoondew\r25\rQ\r");
  EXPECT_TRUE(Has(text, "? S\n<Ship Configuration>\n\nShip config command (?=Help) ? Q\n")) << text;
  EXPECT_TRUE(Has(text, "? P\n<Colony Config>\n\nColony config command (?=Help) ? Q\n")) << text;
  // The 25 from Get Money is the only change to the starting 125000, so opening and leaving the
  // submenus cost nothing.
  EXPECT_EQ(125025, Saved().credits);
}

TEST_F(SolMenuTest, ShipConfigurationCommands) {
  // "Z" is no command of this menu; the loop has to go on after it and still take the "Q".
  const std::string text = node.Run(ShipConfigurationMenu, "?\rV\rP\r1\rE\r1\rT\r1\rZ\rQ\r");
  EXPECT_TRUE(Has(text,
                  "<Help>\n\n[B] Buy item\n[E] Purchase energy\n[I] Identify device\n"
                  "[P] Purchase probes\n[Q] Quit\n[S] Sell item\n[T] Purchase photon torpedoes\n"
                  "[U] Upgrade item\n[V] View your ship\n"))
      << text;
  EXPECT_TRUE(Has(text, "? V\n<Info>\n\n       Name: Test Pilot")) << text;
  const store::PlayerRecord p = Saved();
  EXPECT_EQ(11, p.probes);
  EXPECT_EQ(1501, p.energy);
  EXPECT_EQ(1, p.torpedoes);
  // One probe at 250, one unit of energy at 20 and one torpedo at 750 were bought.
  EXPECT_EQ(125000 - 250 - 20 - 750, p.credits);
  // The store commands lead to their dialogues.
  const std::string more = node.Run(ShipConfigurationMenu, "B\rQ\rS\rQ\rU\rQ\rI\rX\rQ\r");
  for (const char* heading : {"<Buy>", "<Sell>", "<Upgrade>", "<Identify Device>"})
    EXPECT_TRUE(Has(more, heading)) << heading;
}

TEST_F(SolMenuTest, ColonyConfigurationSellsColonyKindsForTheShip) {
  // After "B", 7 is the position in the colony list and 1 the class. "D" is then left with sector
  // 0, and "I" with an unknown letter.
  const std::string text = node.Run(ColonyConfigurationMenu, "?\rB\r7\r1\rY\rQ\rD\r0\rI\rX\rQ\r");
  EXPECT_TRUE(Has(text,
                  "<Help>\n\n[B] Buy item (Place on Ship)\n[D] Buy item (Send directly to planet)\n"
                  "[I] Identify device\n[Q] Quit\n"))
      << text;
  EXPECT_TRUE(Has(text, "A class-1 Planetary Defense will cost 32000."));
  EXPECT_TRUE(Has(text, "Purchase items for colony in what sector ? 0\n<Abort>\n"));
  EXPECT_TRUE(Has(text, "<Identify Device>"));
  // The seventh entry of the colony list is kind 13, and it lands in the first empty slot, index
  // 6.
  EXPECT_EQ(13, Saved().devices[6].kind);
}

}  // namespace
}  // namespace equipment
