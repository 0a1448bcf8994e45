/*
 * Drives the cargo hold dialogue through the Use Device command with scripted keys, then compares
 * both the caller's text and the stored player record. SetUp stores known amounts in the hold at
 * index 4, which the caller knows as slot 5. Each run answers the device prompt, the function
 * prompt and the amount prompt in that order, and the record is read back afterwards, so a right
 * message over a wrong balance still fails.
 */
#include <array>

#include "equipment/device_use.h"
#include "planets/planet_test_fixture.h"
#include "store/device_catalog.h"
#include "visit/ship_stats.h"

namespace equipment {
using visit::kKindCargoHold;
namespace {

using harness::Has;

using store::Comp;

// The new ship's hold (slot 5) carries 10 farming and 30 energy; the ship has 1000 energy.
class CargoHoldTest : public planets::testing::PlanetTest {
 protected:
  void SetUp() override {
    PlanetTest::SetUp();
    Fill();
  }
  // Called again before each case in the table, because a successful jettison or transfer lowers
  // the stored amounts the next case expects to find.
  void Fill() {
    Player([](store::PlayerRecord& p) {
      p.devices[4].values[1] = 10;
      p.devices[4].values[4] = 30;
      p.energy = 1000;
    });
  }
  // The added Q leaves the device loop once the dialogue is over; without it the loop would go on
  // asking.
  std::string Use(const std::string& keys) { return node.Run(UseDevice, keys + "Q\r"); }
};

TEST_F(CargoHoldTest, OffersEveryCommodityAndTheEnergyTransfer) {
  EXPECT_TRUE(Has(Use("5\r\r"),
                  "5\n<Cargo Hold>\n\nFunctions available:\n"
                  "   1. Jettison farming\n   2. Jettison metals/mining\n   3. Jettison industrial\n"
                  "   4. Jettison energy\n   5. Jettison prod-inc\n"
                  "   6. Transfer energy to ship's energy banks\n\nCargo bay function ? \n\n"
                  "Device number"));
}

TEST_F(CargoHoldTest, JettisonAndTransfer) {
  struct Case {
    const char* keys;
    const char* shown;  // the prompt and answer, then the outcome
    Comp farming, energyHeld, shipEnergy;
  };
  // The amounts probe the limits of a hold of 10: taking 10 empties it, 11 is refused, and
  // anything below 1 or not a number aborts. 9.6 is rounded to 10 and so empties the hold too. A
  // transfer of 25 moves energy from 30 to 5 in the hold and from 1000 to 1025 in the ship.
  const Case cases[] = {
      {"1\r4\r", "You have 10 units of farming available. Jettison how much ? 4\nDone.\n", 6, 30,
       1000},
      {"1\r10\r", "Jettison how much ? 10\nDone.\n", 0, 30, 1000},
      {"1\r9.6\r", "Jettison how much ? 9.6\nDone.\n", 0, 30, 1000},
      {"1\r11\r", "Jettison how much ? 11\nThere isn't that much available!\n", 10, 30, 1000},
      {"1\r0\r", "Jettison how much ? 0\n<Abort>\n", 10, 30, 1000},
      {"1\r-3\r", "Jettison how much ? -3\n<Abort>\n", 10, 30, 1000},
      {"1\rlots\r", "Jettison how much ? lots\n<Abort>\n", 10, 30, 1000},
      {"2\r1\r", "You have 0 units of metals/mining available. Jettison how much ? 1\n"
                 "There isn't that much available!\n", 10, 30, 1000},
      {"4\r30\r", "You have 30 units of energy available. Jettison how much ? 30\nDone.\n", 10, 0,
       1000},
      {"6\r25\r", "You have 30 units of energy available. Transfer how much ? 25\nDone.\n", 10, 5,
       1025},
      {"6\r31\r", "Transfer how much ? 31\nThere isn't that much available!\n", 10, 30, 1000},
      {"6\r\r", "Transfer how much ? \n<Abort>\n", 10, 30, 1000},
      {"7\r", "Cargo bay function ? 7\n\nDevice number", 10, 30, 1000},
      {"0\r", "Cargo bay function ? 0\n\nDevice number", 10, 30, 1000},
      {"x\r", "Cargo bay function ? x\n\nDevice number", 10, 30, 1000},
      // The function is a 16-bit word: what lies beyond wraps round.
      {"65537\r4\r", "Cargo bay function ? 65537\nYou have 10 units of farming available. "
                     "Jettison how much ? 4\nDone.\n", 6, 30, 1000},
      {"65542\r5\r", "Cargo bay function ? 65542\nYou have 30 units of energy available. "
                     "Transfer how much ? 5\nDone.\n", 10, 25, 1005},
  };
  for (const Case& c : cases) {
    Fill();
    const std::string text = Use(std::string("5\r") + c.keys);
    EXPECT_TRUE(Has(text, c.shown)) << c.keys << "\n" << text;
    const store::PlayerRecord p = Player();
    EXPECT_EQ(c.farming, p.devices[4].values[1]) << c.keys;
    EXPECT_EQ(c.energyHeld, p.devices[4].values[4]) << c.keys;
    EXPECT_EQ(c.shipEnergy, p.energy) << c.keys;
  }
}

TEST_F(CargoHoldTest, EmptiesOnlyTheChosenHold) {
  // A second hold at index 9, slot 10 to the caller, holds 5 farming beside the 10 in slot 5.
  // Taking all 5 must leave the other hold at 10.
  Player([](store::PlayerRecord& p) {
    p.devices[9] = store::MakeDevice(kKindCargoHold, 1);
    p.devices[9].values[1] = 5;
  });
  const std::string text = Use("10\r1\r5\r");
  EXPECT_TRUE(Has(text, "You have 5 units of farming available.")) << text;
  const store::PlayerRecord p = Player();
  EXPECT_EQ(10, p.devices[4].values[1]);
  EXPECT_EQ(0, p.devices[9].values[1]);
}

}  // namespace
}  // namespace equipment
