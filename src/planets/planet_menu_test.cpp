/*
 * Plays the planet menu with typed keys and compares the screen text and the stored colony and
 * player with what each command should leave. The `colony` member is the starting point: a test
 * edits it and Menu stores it before each run, so changes from an earlier run are lost unless the
 * test first copies Stored() back. Menu does not reset the player, who carries over between runs
 * until NewShip or Player changes him. Several tests walk a table of answers, with the expected
 * amounts and messages beside them.
 */
#include "planets/planet_menu.h"

#include "planets/planet_test_fixture.h"
#include "store/device_catalog.h"
#include "store/galaxy.h"
#include "visit/ship_stats.h"

namespace planets {
namespace {

using harness::Has;

using store::Comp;
using testing::kSector;

class PlanetMenuTest : public testing::PlanetTest {
 protected:
  void SetUp() override {
    PlanetTest::SetUp();
    colony = PutColony();
  }
  // Stores the changed fixture colony, then runs the menu on `keys` and a launch.
  std::string Menu(const std::string& keys) {
    // The launch is appended to `keys`, so a test's keys must end back at the menu prompt; a
    // dialogue still waiting would take the L as its answer.
    PutRecord(colony, store::kFlagColony);
    return node.Run([](visit::Game& g) { PlanetCommandMenu(g, kSector); }, keys + "L\r");
  }
  // Leaves a fitted starting ship without credits or torpedoes, so that the totals in the tests
  // come only from the colony and from `change`, which runs last and can override anything set
  // here.
  void NewShip(const std::function<void(store::PlayerRecord&)>& change = {}) {
    Player([&](store::PlayerRecord& p) {
      p.devices = {};
      store::FitStartingShip(p);
      p.credits = 0;
      p.torpedoes = 0;
      if (change) change(p);
    });
  }
  // The fifth slot of the starting ship is its cargo hold: values[0] is the number of holds, 75,
  // and values[r] the units of commodity r.
  Comp& Cargo(store::PlayerRecord& p, int r) { return p.devices[4].values[static_cast<std::size_t>(r)]; }

  store::ColonyRecord colony;
};

// Pins the whole opening screen, including negative money and the negative need of prod-inc, which
// must print with their signs. One factory with 2500 colonists is exactly 100% efficient.
TEST_F(PlanetMenuTest, OpensWithTheColonyViewAndItsDevices) {
  colony.flags = store::kColonyTrading;
  colony.contamination = 3;
  colony.money = -40;
  const std::string pad(7, ' ');
  const std::string text = Menu("");
  EXPECT_EQ("Name: Vega\n" + std::string(54, ' ') + "     Owner: Test Pilot\n" +
                "#  Name            Daily     Total     Needed  " + pad + " Factories: 1  \n" +
                "=  ==============  ========  ========  ========" + pad + "Efficiency: 100%\n" +
                "1  farming.......       250      2500         0" + pad + " Colonists: 2500\n" +
                "2  metals/mining.       750      7500         0" + pad + " Torpedoes: 25\n" +
                "3  industrial....      1250     12500         0" + pad + "    Contam: 3%\n" +
                "4  energy........       500      5000         0" + pad + "     Money: -40\n" +
                "5  prod-inc......        50       500      -500" + pad + "   Trading: Yes\n" +
                "\n##  Name                Class  Device Data\n"
                "--  ------------------  -----  -----------------------------------------------\n"
                " 1  Planetary Defense       1  Blast: 300  Dflct: 750  Torp: 10 max  \n"
                " 2  Planet Screens          1  Dflct: 5000/5000 units  \n"
                "\nPlanet command (?=Help) ? L\n",
            text);
}

TEST_F(PlanetMenuTest, ViewFollowsTheWorkingCopyAndHelpListsEveryCommand) {
  // Pays for the one factory the keys build. The colonists stay at 2500, so two factories run at
  // 2500 / 5000 = 50%.
  colony.stock[4] = 250;
  const std::string text = Menu("B\r1\rV\r?\r");
  EXPECT_TRUE(Has(text, "<View>\n\nName: Vega\n")) << text;
  EXPECT_TRUE(Has(text, "Factories: 2  \n")) << "the view shows the factory just built";
  EXPECT_TRUE(Has(text, "Efficiency: 50%\n"));
  EXPECT_TRUE(Has(text,
                  "<Help>\n\n[1] Take farming\n[2] Take metals/mining\n[3] Take industrial\n"
                  "[4] Take energy\n[5] Take prod-inc\n[6] Transfer money to/from planet\n"
                  "[7] Transfer torpedos to/from planet\n[B] Build Factories\n"
                  "[D] Drop off devices on planet\n[G] Get devices from planet\n"
                  "[L] Launch (quit planet)\n[P] Planetary options\n[T] Transfer cargo to planet\n"
                  "[U] Use/View colony devices\n[V] View planet\n"));
}

TEST_F(PlanetMenuTest, UnknownCommandsChangeNothing) {
  NewShip([](store::PlayerRecord& p) { p.credits = 10; });
  const store::PlayerRecord before = Player();
  // An empty line, unlisted letters and digits, and a doubled L; none of them is a key in the
  // table. Q belongs to the dialogues inside the menu.
  Menu("\rX\r8\r0\rQ\rLL\r");
  store::ColonyRecord stored = Stored();
  EXPECT_EQ(colony.stock, stored.stock);
  EXPECT_EQ(colony.money, stored.money);
  EXPECT_EQ(before.credits, Player().credits);
  EXPECT_EQ(before.devices[4].values, Player().devices[4].values);
}

// The ship has 75 empty holds, so the offer is 75, or the stock if that is less. An empty answer
// takes the offer, which for a stock of 0 means an abort. Asking for more than the offer takes
// nothing instead of being cut down to it.
TEST_F(PlanetMenuTest, TakeGoodsUpToTheSmallerOfStockAndEmptyHolds) {
  struct Case {
    Comp stock;
    std::string answer;
    const char* offer;
    Comp taken;
    const char* refusal;
  };
  const Case cases[] = {
      {2500, "", "[75]", 75, nullptr},  {2500, "30", "[75]", 30, nullptr},
      {10, "", "[10]", 10, nullptr},    {2500, "75", "[75]", 75, nullptr},
      {2500, "76", "[75]", 0, "There isn't that much available!"},
      {10, "11", "[10]", 0, "There isn't that much available!"},
      {2500, "0", "[75]", 0, "<Abort>"}, {2500, "-3", "[75]", 0, "<Abort>"},
      {2500, "lots", "[75]", 0, "<Abort>"}, {0, "", "[0]", 0, "<Abort>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stock) + " / '" + c.answer + "'");
    // A new ship each round, since cargo from the last case would lower the offer.
    NewShip();
    colony.stock[0] = c.stock;
    const std::string text = Menu("1\r" + c.answer + "\r");
    EXPECT_TRUE(Has(text, std::string("<Take farming>\n\nTake how much farming ") + c.offer + " ? "))
        << text;
    if (c.refusal != nullptr) {
      EXPECT_TRUE(Has(text, std::string(c.refusal) + "\n")) << text;
    }
    EXPECT_EQ(c.stock - c.taken, Stored().stock[0]);
    store::PlayerRecord p = Player();
    EXPECT_EQ(c.taken, Cargo(p, 1));
  }
}

TEST_F(PlanetMenuTest, MoneyComesAboardThenTheAnswerGoesBack) {
  struct Case {
    std::string answer;
    Comp planet, player;
    const char* refusal;
  };
  // The planet's 1000 join the player's 500, and the answer says how much of the 1500 goes back:
  // 300 leaves him 1200. A refused answer leaves everything aboard and the planet at 0.
  const Case cases[] = {
      {"0", 0, 1500, "<None>"},     {"", 0, 1500, "<None>"},      {"-5", 0, 1500, "<None>"},
      {"abc", 0, 1500, "<None>"},   {"1501", 0, 1500, "<Invalid>"}, {"300", 300, 1200, nullptr},
      {"1500", 1500, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    NewShip([](store::PlayerRecord& p) { p.credits = 500; });
    colony.money = 1000;
    const std::string text = Menu("6\r" + c.answer + "\r");
    EXPECT_TRUE(Has(text,
                    "<Transfer Money>\n\nYou have 1500 credits available. Place how many on planet ? " +
                        c.answer + "\n"))
        << text;
    if (c.refusal != nullptr) {
      EXPECT_TRUE(Has(text, std::string(c.refusal) + "\n")) << text;
    }
    EXPECT_EQ(c.planet, Stored().money);
    EXPECT_EQ(c.player, Player().credits);
  }
}

TEST_F(PlanetMenuTest, TorpedoesMoveTheSameWay) {
  NewShip([](store::PlayerRecord& p) { p.torpedoes = 5; });
  // The colony's 25 and the ship's 5 make 30; putting 12 on the planet leaves 18 aboard.
  const std::string text = Menu("7\r12\r");
  EXPECT_TRUE(Has(text, "<Transfer Photons>\n\nYou have 30 torpedos available. Place how many on planet ? 12\n"))
      << text;
  EXPECT_EQ(12, Stored().torpedoes);
  EXPECT_EQ(18, Player().torpedoes);
}

TEST_F(PlanetMenuTest, CargoTransferEmptiesEveryHoldIntoTheStock) {
  NewShip([&](store::PlayerRecord& p) {
    Cargo(p, 1) = 10;
    Cargo(p, 5) = 3;
    // A second hold, marked as disabled, to show that damage does not keep cargo aboard.
    p.devices[6] = store::MakeDevice(visit::kKindCargoHold, 1);
    p.devices[6].values[2] = 4;  // metals in a damaged hold
    p.devices[6].disabled = 1;
  });
  // Answering N must leave both sides alone, so the cargo is still aboard for the second run.
  Menu("T\rN\r");
  EXPECT_EQ(colony.stock, Stored().stock);
  EXPECT_EQ(10, Cargo(store.player, 1));

  const std::string text = Menu("T\ry\r");
  EXPECT_TRUE(Has(text, "<Transfer Cargo>\n\nTransfer your cargo to the planet (Y/N) ? y\n")) << text;
  // Farming is 2500 + 10, metals 7500 + 4 from the damaged hold, and prod-inc 500 + 3.
  EXPECT_EQ((std::array<Comp, 5>{2510, 7504, 12500, 5000, 503}), Stored().stock);
  store::PlayerRecord p = Player();
  EXPECT_EQ(0, Cargo(p, 1));
  EXPECT_EQ(0, Cargo(p, 5));
  EXPECT_EQ(0, p.devices[6].values[2]);
  EXPECT_EQ(75, p.devices[6].values[0]) << "the holds themselves stay";
}

TEST_F(PlanetMenuTest, FactoriesCostAHundredProdIncEach) {
  struct Case {
    Comp prodInc;
    std::string answer;
    Comp built;
    const char* reply;
  };
  // With 250 prod-inc two factories use 200 and a third would need 300; with 200 the second uses
  // up the last unit. Refused answers cost nothing.
  const Case cases[] = {
      {250, "2", 2, "Done."},      {250, "1", 1, "Done."},     {250, "3", 0, "<Invalid>"},
      {250, "0", 0, "<Invalid>"},  {250, "x", 0, "<Invalid>"}, {200, "2", 2, "Done."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.prodInc) + " / " + c.answer);
    colony.stock[4] = c.prodInc;
    const std::string text = Menu("B\r" + c.answer + "\r");
    EXPECT_TRUE(Has(text, "<Build Factories>\n\nYou can build up to " +
                              std::to_string(c.prodInc / 100) +
                              " factories using 100 Prod-Inc units/factory.\nBuild how many ? " +
                              c.answer + "\n" + c.reply + "\n"))
        << text;
    EXPECT_EQ(c.prodInc - 100 * c.built, Stored().stock[4]);
    // Menu stores the fixture's colony again for each case, so the count starts from 1 every time.
    EXPECT_EQ(1 + c.built, Stored().factories);
  }
  // One unit short of a factory. No amount is typed, because the dialogue must return to the menu
  // without asking.
  colony.stock[4] = 99;
  const std::string text = Menu("B\r");
  EXPECT_TRUE(Has(text, "You can build up to 0 factories using 100 Prod-Inc units/factory.\n\n"
                        "Planet command (?=Help) ? L\n"))
      << text;
  EXPECT_EQ(1, Stored().factories);
}

TEST_F(PlanetMenuTest, DevicesMoveWholeBetweenShipAndPlanet) {
  NewShip([](store::PlayerRecord& p) {
    p.devices[2] = store::MakeDevice(3, 4);  // a damaged class 4 phaser bank
    p.devices[2].disabled = 1;
  });
  const store::DeviceSlot phaser = Player().devices[2];
  // Ship slot 9 is empty and refused, and the loop goes on to slot 3, which is devices[2]. The
  // planet's first two slots are taken, so the phaser lands in its third with class, values and
  // damage kept.
  std::string text = Menu("D\r9\r3\rQ\r");
  EXPECT_TRUE(Has(text, "Device num to drop, [L] to list, or [Q] to quit ? 9\nDrop what ?\n")) << text;
  EXPECT_TRUE(Has(text, "? 3\n<Done>\n"));
  EXPECT_EQ(phaser.values, Stored().devices[2].values);
  EXPECT_EQ(4, Stored().devices[2].deviceClass);
  EXPECT_EQ(1, Stored().devices[2].disabled);
  EXPECT_EQ(0, Player().devices[2].kind);

  // Without this, Menu would store the colony from before the drop and the phaser would vanish.
  colony = Stored();
  // Planet slot 4 is empty. Slot 1 holds the Planetary Defense, kind 13, which goes into ship slot
  // 3, freed by the drop.
  text = Menu("G\r4\rL\r1\rQ\r");
  EXPECT_TRUE(Has(text, "Device num to get, [L] to list, or [Q] to quit ? 4\nGet what ?\n")) << text;
  EXPECT_TRUE(Has(text, "? L\n##  Name"));
  const store::PlayerRecord p = Player();
  EXPECT_EQ(13, p.devices[2].kind) << "into the ship's first empty slot";
  EXPECT_EQ(0, Stored().devices[0].kind);
  // Emptying slot 1 does not move the later devices up.
  EXPECT_EQ(3, Stored().devices[2].kind);
}

TEST_F(PlanetMenuTest, NoRoomRefusesAndMovesNothing) {
  // The colony already has two devices, so filling the slots after them leaves none free.
  for (std::size_t i = 2; i < store::kColonySlots; ++i) colony.devices[i] = store::MakeDevice(2, 1);
  NewShip();
  std::string text = Menu("D\r1\rQ\r");
  EXPECT_TRUE(Has(text, "? 1\nThere is no room on the planet!\n")) << text;
  EXPECT_EQ(1, Player().devices[0].kind);

  // Now the ship has no empty slot either, and the get fails for lack of room there.
  NewShip([](store::PlayerRecord& p) {
    for (auto& slot : p.devices) if (slot.kind == 0) slot = store::MakeDevice(2, 1);
  });
  text = Menu("G\r1\rQ\r");
  EXPECT_TRUE(Has(text, "? 1\nThere is no room on your ship!\n")) << text;
  EXPECT_EQ(13, Stored().devices[0].kind);
}

// Turning trading on swaps the sector from colony to port and turning it off swaps it back, so the
// sector has one flag or the other, not both.
TEST_F(PlanetMenuTest, TradingTwiceRestoresTheSectorFlags) {
  std::string text = Menu("P\rT\r?\rQ\r");
  EXPECT_TRUE(Has(text, "<Planetary Options>\n\nPlanetary option command (?=Help) ? T\n"
                        "Trading is enabled.\n"))
      << text;
  EXPECT_TRUE(Has(text, "[T] Trading (port operation)..... ON\n"));
  EXPECT_TRUE(store.SectorHas(kSector, store::kFlagPort));
  EXPECT_FALSE(store.SectorHas(kSector, store::kFlagColony));
  EXPECT_EQ(store::kColonyTrading, Stored().flags);

  // A second node on the same directory sees only what has been stored, which shows that the flag
  // was written out and not just changed in the first node's copy.
  harness::TestNode other(dir, {.node = 2});
  other.store.RefreshSector(kSector);
  EXPECT_TRUE(other.store.SectorHas(kSector, store::kFlagPort)) << "other nodes see the port at once";

  // Takes over the trading flag, so that the next T switches it off.
  colony = Stored();
  text = Menu("P\rT\rQ\r");
  EXPECT_TRUE(Has(text, "Trading is disabled.\n")) << text;
  EXPECT_FALSE(store.SectorHas(kSector, store::kFlagPort));
  EXPECT_TRUE(store.SectorHas(kSector, store::kFlagColony));
  EXPECT_EQ(0, Stored().flags);
}

// The for-sale flag, not the price, decides what the menu shows: 5000 sets it, while 0, an empty
// line, text and a negative number clear it and leave askingPrice at 5000.
TEST_F(PlanetMenuTest, PurchasingPriceZeroDisablesButKeepsThePrice) {
  std::string text = Menu("P\r?\rP\r5000\r?\rQ\r");
  EXPECT_TRUE(Has(text, "[P] Purchasing price............. Disabled\n")) << text;
  EXPECT_TRUE(Has(text, "Purchasing price (0=Disable) ? 5000\n"));
  EXPECT_TRUE(Has(text, "[P] Purchasing price............. 5000 credits\n"));
  EXPECT_EQ(store::kColonyForSale, Stored().flags);
  EXPECT_EQ(5000, Stored().askingPrice);

  colony = Stored();
  // `colony` keeps the flag set, so each round starts with the planet for sale.
  for (const char* off : {"0", "", "none", "-1"}) {
    SCOPED_TRACE(off);
    text = Menu(std::string("P\rP\r") + off + "\r?\rQ\r");
    EXPECT_TRUE(Has(text, "[P] Purchasing price............. Disabled\n")) << text;
    EXPECT_EQ(0, Stored().flags);
    EXPECT_EQ(5000, Stored().askingPrice);
  }
}

TEST_F(PlanetMenuTest, ACallEndingInTheMenuStillWritesThePlanetsSide) {
  NewShip([](store::PlayerRecord& p) { p.credits = 500; });
  colony.money = 1000;
  // Stored directly, because Menu would add a launch and this call must end without one.
  PutRecord(colony, store::kFlagColony);
  node.Type("6\r0\r");
  // The line drops once the typed keys are used up, which ends the call at the menu prompt.
  node.io.port.HangUpWhenDrained();
  EXPECT_EQ(harness::TestNode::End::kProgramEnd,
            node.Run([](visit::Game& g) { PlanetCommandMenu(g, kSector); }));
  EXPECT_EQ(1500, Player().credits);
  // The 1000 came aboard and the answer 0 put none back. Were the planet's side written only on
  // leaving the menu, the colony would still hold 1000 and there would be 2500 in all.
  EXPECT_EQ(0, Stored().money) << "the money exists once";
}

}  // namespace
}  // namespace planets
