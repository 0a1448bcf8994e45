// Buying devices at SOL for the ship and for colonies.
#include <gtest/gtest.h>

#include "equipment/sol_store.h"
#include "equipment/sol_test_fixture.h"
#include "store/test_record_writer.h"
#include "visit/ship_stats.h"

namespace equipment {
using visit::DeviceCapability;
using visit::kCodeThrust;
namespace {

using harness::Has;

// Drives the buying dialogues with scripted keystrokes and checks two things: the text the caller
// sees, and the player or colony record read back from the store afterwards. Ship and colony
// purchases go through separate helpers because each passes its own store list. MakeColony has to
// run before BuyForColony or Colony, since those tests rely on the colony it puts in sector 50.
// Tests that set no credits count from the fixture's starting 125000, and a first purchase lands
// in devices[6], behind the six devices the ship starts with.
class SolBuyTest : public testing::SolTest {
 protected:
  std::string Buy(std::string_view keys) {
    return node.Run([](visit::Game& g) { BuyDevice(g, ShipStoreList()); }, keys);
  }
  std::string BuyForColony(std::string_view keys) {
    return node.Run([](visit::Game& g) { BuyDeviceForColony(g, ColonyStoreList()); }, keys);
  }
  // A colony of player `owner` in sector 50 with `filled` of its slots taken.
  void MakeColony(int owner, int filled) {
    store::ColonyRecord colony;
    colony.name.set("Nova");
    colony.owner = static_cast<std::int16_t>(owner);
    // Slots are taken from index 0 upwards, so the first free one is devices[filled]; `filled`
    // must not exceed the number of colony slots.
    for (int i = 0; i < filled; ++i) colony.devices[static_cast<std::size_t>(i)] = store::MakeDevice(4, 1);
    harness::PlaceColony(node.store, 50, colony);
  }
  // Reads the colony from the store again, so the checks see what the purchase saved and not the
  // record MakeColony built.
  store::ColonyRecord Colony() {
    store::ColonyRecord colony;
    node.store.ReadColony(50, colony);
    return colony;
  }
};

TEST_F(SolBuyTest, ClassThreeEnginesCost225000AndGiveThrust6000) {
  SetCredits(225000);  // exactly the price
  const std::string text = Buy("1\r3\rY\rQ\r");
  EXPECT_TRUE(Has(text,
                  "<Buy>\n\nDevice num to buy, [L] to list, or [Q] to quit ? 1\n"
                  "What class (1..5) ? 3\n"
                  "A class-3 Engines will cost 225000. Buy it (Y/N) ? Y\n<Done>\n"))
      << text;
  const store::PlayerRecord p = Saved();
  // The price is 3 * 75000 = 225000, so a balance equal to the price is accepted and leaves
  // nothing.
  EXPECT_EQ(0, p.credits);
  EXPECT_EQ(1, p.devices[6].kind);  // the first empty slot after the starting six
  EXPECT_EQ(3, p.devices[6].deviceClass);
  EXPECT_EQ(6000, p.devices[6].values[0]);
  // Thrust adds up over the ship's engines: 6000 from the new class 3 plus 2000 from the class-1
  // Engines already in slot 1.
  EXPECT_EQ(8000, DeviceCapability(p.devices, kCodeThrust, store::kPlaceShip));
}

TEST_F(SolBuyTest, RefusalsLeaveTheShipAsItWas) {
  struct Case {
    const char* keys;
    const char* says;
  };
  // An empty or non-numeric class reads as 0 and aborts, while a class above the kind's highest is
  // refused. The last case shows that 0, 15 and 17 are no item numbers of the ship list: the
  // question simply comes back until X is typed.
  const Case cases[] = {
      {"1\r6\r", "What class (1..5) ? 6\nThat class is not available.\n"},
      {"1\r0\r", "What class (1..5) ? 0\n<Abort>\n"},
      {"1\r\r", "What class (1..5) ? \n<Abort>\n"},
      {"1\rbig\r", "<Abort>\n"},
      {"1\r-1\r", "That class is not available.\n"},  // a word: -1 is 65535
      {"13\r2\r", "A class-2 Antimatter Pod will cost 500000. You do not have enough money!\n"},
      {"1\r2\rN\r", "A class-2 Engines will cost 150000. Buy it (Y/N) ? N\n"},
      {"0\r15\r17\rX\r", "Device num to buy, [L] to list, or [Q] to quit ? X\n"},
  };
  // Exactly the price of class-2 Engines, so in the N case only the answer stops the sale, while
  // the 500000 pod is refused for lack of money.
  SetCredits(150000);
  const store::PlayerRecord before = Saved();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // A refusal returns to the device question, so each script needs a closing Q to leave the
    // loop.
    const std::string text = Buy(std::string(c.keys) + "Q\r");
    EXPECT_TRUE(Has(text, c.says)) << text;
    const store::PlayerRecord after = Saved();
    EXPECT_EQ(before.credits, after.credits);
    // devices[6] is where a purchase would have landed.
    EXPECT_EQ(0, after.devices[6].kind);
  }
}

// The other side of the exact-price test: 74999 against 75000. The refusal comes before the Y/N
// question, so the script holds no Y.
TEST_F(SolBuyTest, OneCreditShortIsNotEnough) {
  SetCredits(74999);
  EXPECT_TRUE(Has(Buy("1\r1\rQ\r"), "will cost 75000. You do not have enough money!\n"));
  EXPECT_EQ(74999, Saved().credits);
}

TEST_F(SolBuyTest, KindsOfOneClassAreSoldWithoutAsking) {
  // No class is typed: after item 8 the next answer already goes to the Y/N question.
  const std::string text = Buy("8\rY\rQ\r");
  EXPECT_TRUE(Has(text, "? 8\nOnly class one is available.\nA class-1 Port-Link will cost 29000. "))
      << text;
  const store::PlayerRecord p = Saved();
  // 125000 - 29000.
  EXPECT_EQ(96000, p.credits);
  EXPECT_EQ(8, p.devices[6].kind);
  EXPECT_EQ(1, p.devices[6].values[0]) << "a new link points at SOL";
}

TEST_F(SolBuyTest, AFullShipHasNoRoom) {
  FillAllSlots();
  // 15000 is well within the 125000 credits, so only the missing slot can refuse the sale. Room is
  // checked before the Y/N question, hence no Y here.
  const std::string text = Buy("2\r1\rQ\r");
  EXPECT_TRUE(Has(text, "A class-1 Sensors will cost 15000. \n"
                        "There is no room on your ship for another device!\n"))
      << text;
  EXPECT_EQ(125000, Saved().credits);
}

// The list runs down the left column and then down the right one: 14 items make seven rows, from 1
// beside 8 to 7 beside 14. The trailing blanks belong to the expected text.
TEST_F(SolBuyTest, StoreListInTwoColumns) {
  const std::string text = Buy("L\rQ\r");
  EXPECT_TRUE(Has(text,
                  "<List>\n\n"
                  "## Item Name        Class  B-Price      ## Item Name        Class  B-Price  \n"
                  "-- ---------------  -----  ---------    -- ---------------  -----  ---------\n"
                  " 1 Engines              5      75000     8 Port-Link            1      29000    \n"
                  " 2 Sensors              3      15000     9 Sensor Beacon        1      47000    \n"))
      << text;
  EXPECT_TRUE(Has(text, " 7 Reactor             10      21000    14 Doomsday Device     10     150000    \n"));
}

TEST_F(SolBuyTest, OddListLeavesTheLastRightColumnEmpty) {
  // ShowStoreList is called directly and not through node.Run, so earlier output is dropped first
  // and CallerText holds just this list.
  node.ClearReceived();
  ShowStoreList(node.game, IdentifyStoreList());
  const std::string text = node.CallerText();
  EXPECT_TRUE(Has(text, " 9 Sensor Beacon        1      47000    \n")) << text;
  // 17 items need nine rows: the left column takes 1 to 9 and the right one 10 to 17, which leaves
  // item 9 without a neighbour.
  EXPECT_TRUE(Has(text, " 8 Port-Link            1      29000    17 Planet Screens       5      27000    \n"));
}

TEST_F(SolBuyTest, ColonyPurchaseArrivesByStarMail) {
  // Four slots are taken, so the purchase goes to devices[4] and fills the colony for the second
  // attempt below.
  MakeColony(node.store.currentPlayer, 4);
  const std::string text = BuyForColony("50\r7\r2\rY\rQ\r");
  EXPECT_TRUE(Has(text, "(Devices purchased will be sent to planet immediately via Star Mail)\n\n"
                        "Purchase items for colony in what sector ? 50\n"))
      << text;
  EXPECT_TRUE(Has(text, "A class-2 Planetary Defense will cost 64000. Buy it (Y/N) ? Y\n<Done>\n"));
  EXPECT_EQ(125000 - 64000, Saved().credits);
  const store::ColonyRecord colony = Colony();
  // Item 7 of the colony list is kind 13: the number typed is a place in the list, not the device
  // kind.
  EXPECT_EQ(13, colony.devices[4].kind);
  EXPECT_EQ(600, colony.devices[4].values[0]);
  // Saving the new device must leave the rest of the colony record as it was.
  EXPECT_EQ("Nova", colony.name.str());
  // Full now.
  EXPECT_TRUE(Has(BuyForColony("50\r1\r1\rQ\r"),
                  "will cost 17000. \nThere is no room on the planet!\n"));
  EXPECT_EQ(125000 - 64000, Saved().credits);
}

TEST_F(SolBuyTest, ColonyPurchaseRefusals) {
  struct Case {
    int owner;
    const char* sector;
    const char* says;
  };
  // Sectors 0, blank and 2001 abort before a colony is looked for. Sector 51 is valid but holds
  // none, and the last case gives the colony in sector 50 to another player.
  const Case cases[] = {
      {1, "0", "<Abort>\n"},
      {1, "", "<Abort>\n"},
      {1, "2001", "<Abort>\n"},
      {1, "51", "There isn't a colony or port in that sector!\n"},
      {2, "50", "You can only purchase devices for YOUR colonies!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sector);
    // The colony is placed anew for each case, so its owner is the one the case names and its
    // slots are empty.
    MakeColony(c.owner, 0);
    // There is no closing Q, because a refused sector ends the dialogue at once.
    const std::string text = BuyForColony(std::string(c.sector) + "\r");
    EXPECT_TRUE(Has(text, std::string("what sector ? ") + c.sector + "\n" + c.says)) << text;
    EXPECT_EQ(0, Colony().devices[0].kind);
    EXPECT_EQ(125000, Saved().credits);
  }
}

}  // namespace
}  // namespace equipment
