/*
 * Checks the Use Device loop itself: its refusals, its listing, and where a change ends up for a
 * ship and for a colony. Keys are scripted, the loop runs until its Q, and the records are then
 * read back from the store. Several tests change the store directly first, to show that the loop
 * works on what is stored and not on an older copy.
 */
#include "equipment/device_use.h"

#include "planets/planet_menu.h"
#include "planets/planet_test_fixture.h"
#include "store/device_catalog.h"
#include "store/test_record_writer.h"
#include "visit/ship_stats.h"

namespace equipment {
using visit::kKindCargoHold;
namespace {

using harness::Has;

using planets::testing::kSector;

constexpr const char* kPrompt = "Device number to use, [L] to list, or [Q] to quit ? ";

class DeviceUseTest : public planets::testing::PlanetTest {
 protected:
  std::string Use(const std::string& keys) { return node.Run(UseDevice, keys + "Q\r"); }
};

TEST_F(DeviceUseTest, RefusesWhatCannotBeOperatedAndChangesNothing) {
  // The hold is both damaged and loaded, so a refusal that let the dialogue run anyway could show
  // up in its values.
  Player([](store::PlayerRecord& p) {
    p.devices[4].disabled = 1;  // the Cargo Hold
    p.devices[4].values[1] = 10;
  });
  const store::PlayerRecord before = Player();
  struct Case {
    const char* answer;
    const char* message;  // nullptr: asked again without a word
  };
  const Case cases[] = {
      {"3", "This device is active all the time!"},  // Phaser Bank
      {"1", "This device is active all the time!"},  // Engines
      {"9", "Activate what???"},
      {"15", "Activate what???"},
      {"5", "That device is damaged."},
      {"0", nullptr},
      {"16", nullptr},
      {"-5", nullptr},
      {"65541", nullptr},  // 5 if the number wrapped at 16 bits
      {"x", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const std::string text = Use(std::string(c.answer) + "\r");
    const std::string asked = std::string(kPrompt) + c.answer + "\n";
    // The whole transcript is compared, not a part of it. After the refusal, if there is one, come
    // a blank line and the prompt again, so an extra message for a silent case such as 16 would
    // fail.
    const std::string expected =
        "\n" + asked + (c.message ? std::string(c.message) + "\n" : "") + "\n" + kPrompt + "Q\n";
    EXPECT_EQ(expected, text) << c.answer;
    const store::PlayerRecord after = Player();
    EXPECT_EQ(before.devices[4].values, after.devices[4].values) << c.answer;
    EXPECT_EQ(before.energy, after.energy) << c.answer;
  }
}

TEST_F(DeviceUseTest, ListsTheStoredShip) {
  // The new beacon is written straight to the stored record. It can appear in the listing only
  // because L loads the player again before showing the devices.
  store::PlayerRecord other = Player();
  other.devices[7] = store::MakeDevice(9, 1);
  store::RecordWriter(store).WritePlayer(1, other);  // changed behind the node's back
  const std::string text = Use("l\r");
  EXPECT_TRUE(Has(text, "l\n<List>\n\n##  Name")) << text;
  EXPECT_TRUE(Has(text, " 5 *Cargo Hold")) << text;
  EXPECT_TRUE(Has(text, " 8 *Sensor Beacon           1  Not placed  \n")) << text;
}

TEST_F(DeviceUseTest, BarracksAreNotWrittenYet) {
  Player([](store::PlayerRecord& p) { p.devices[6] = store::MakeDevice(6, 2); });
  EXPECT_TRUE(Has(Use("7\r"), "7\n<Barracks>\n\nAint written yet.\n\n" + std::string(kPrompt)));
}

// Slot 5, function 1, amount 4: the 10 farming stored just before the run become 6.
TEST_F(DeviceUseTest, TheShipIsChangedAsItIsWhenTheCallerAnswers) {
  Player([](store::PlayerRecord& p) { p.devices[4].values[1] = 10; });
  Use("5\r1\r4\r");
  EXPECT_EQ(6, Player().devices[4].values[1]);
}

TEST_F(DeviceUseTest, ColonyDevicesChangeTheStoredColony) {
  store::ColonyRecord colony = PutColony();
  // The colony's hold is at index 2, so the caller picks slot 3. The 40 farming and 9 energy
  // differ from the amounts taken below, except that the energy is emptied exactly.
  colony.devices[2] = store::MakeDevice(kKindCargoHold, 1);
  colony.devices[2].values[1] = 40;
  colony.devices[2].values[4] = 9;
  PutRecord(colony, store::kFlagColony);
  const store::PlayerRecord before = Player();
  // After the answers 6, L and 1, slot 3 is used three times: function 6 does nothing on a colony,
  // function 1 takes 15 of the 40 farming and leaves 25, and function 4 takes all 9 energy.
  const std::string text = node.Run([](visit::Game& g) { UseColonyDevice(g, kSector); },
                               "6\rL\r1\r3\r6\r3\r1\r15\r3\r4\r9\rQ\r");
  EXPECT_FALSE(Has(text, "6. Transfer")) << text;
  EXPECT_TRUE(Has(text, "<List>\n\n##  Name")) << text;
  EXPECT_TRUE(Has(text, " 1  Planetary Defense")) << text;
  EXPECT_TRUE(Has(text, "This device is active all the time!")) << text;
  EXPECT_TRUE(Has(text, "Cargo bay function ? 6\n\n" + std::string(kPrompt))) << "6 does nothing";
  EXPECT_EQ(25, Stored().devices[2].values[1]);
  EXPECT_EQ(0, Stored().devices[2].values[4]);
  // The ship's hold and energy must be untouched, since a colony change hands the dialogue no
  // player record.
  EXPECT_EQ(before.devices[4].values, Player().devices[4].values);
  EXPECT_EQ(before.energy, Player().energy);
}

TEST_F(DeviceUseTest, ThePlanetMenuKeepsWhatWasJettisoned) {
  store::ColonyRecord colony = PutColony();
  colony.devices[0] = store::MakeDevice(kKindCargoHold, 1);
  colony.devices[0].values[2] = 30;
  PutRecord(colony, store::kFlagColony);
  // U opens the device loop, 12 of the 30 metals are thrown out, Q returns to the planet menu and
  // L is its answer. A menu that wrote back a colony read before the U would bring the 30 back; 18
  // must remain.
  node.Run([](visit::Game& g) { planets::PlanetCommandMenu(g, kSector); }, "U\r1\r2\r12\rQ\rL\r");
  EXPECT_EQ(18, Stored().devices[0].values[2]);
}

}  // namespace
}  // namespace equipment
