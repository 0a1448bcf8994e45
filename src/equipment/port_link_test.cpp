/*
 * Exercises the Port-Link dialogue: setting the link in the current sector, and docking through it
 * at a port elsewhere. The link is the first value of the device in slot 7, and each test writes
 * it directly before running the command. Docking must leave the ship's own sector as it was, even
 * when the visit ends in the middle of trading.
 */
#include <cstdint>

#include "store/device_catalog.h"
#include "equipment/device_use.h"
#include "planets/planet_test_fixture.h"

namespace equipment {
namespace {

using harness::Has;

using planets::testing::kSector;

constexpr int kPortLink = 8;

// A Port-Link in slot 7, new and so pointing at SOL's sector 1.
class PortLinkTest : public planets::testing::PlanetTest {
 protected:
  void SetUp() override {
    PlanetTest::SetUp();
    SetLink(1);
  }
  void SetLink(store::Comp sector) {
    Player([sector](store::PlayerRecord& p) {
      p.devices[6] = store::MakeDevice(kPortLink, 1);
      p.devices[6].values[0] = sector;
    });
  }
  store::Comp Link() { return Player().devices[6].values[0]; }
  // Every script starts by choosing slot 7 and ends by leaving the loop.
  std::string Use(const std::string& keys) { return node.Run(UseDevice, "7\r" + keys + "Q\r"); }
};

TEST_F(PortLinkTest, ANewLinkPointsAtSol) { EXPECT_EQ(1, store::MakeDevice(kPortLink, 1).values[0]); }

TEST_F(PortLinkTest, SetsTheLinkOnlyToAPortHere) {
  struct Case {
    const char* keys;
    int flag;
    const char* outcome;
    store::Comp link;
  };
  // Only a yes in a sector flagged as a port moves the link to kSector. A colony there doesn't
  // count as a port, and an empty answer counts as no.
  const Case cases[] = {
      {"s\ry\r", store::kFlagPort, "(Y/N) ? y\nDone.\n", kSector},
      {"S\rY\r", store::kFlagColony, "(Y/N) ? Y\nThere is no port in this sector!\n", 1},
      {"S\rY\r", 0, "(Y/N) ? Y\nThere is no port in this sector!\n", 1},
      {"S\rN\r", store::kFlagPort, "(Y/N) ? N\n\n", 1},
      {"S\r\r", store::kFlagPort, "(Y/N) ? \n\n", 1},
      {"X\r", store::kFlagPort, "[D]ock through port link or [S]et port link ? X\n\n", 1},
  };
  for (const Case& c : cases) {
    SetLink(1);
    PutColony(1, c.flag);
    const std::string text = Use(c.keys);
    EXPECT_TRUE(Has(text, "7\n<Port Link>\n[D]ock through port link or [S]et port link ? "))
        << text;
    EXPECT_TRUE(Has(text, c.outcome)) << c.keys << "\n" << text;
    EXPECT_EQ(c.link, Link()) << c.keys;
  }
}

TEST_F(PortLinkTest, DocksWithoutALinkRefused) {
  SetLink(0);
  EXPECT_TRUE(Has(Use("D\r"), "port link ? D\nThe port link is not set yet.\n"));
}

TEST_F(PortLinkTest, DocksAtTheLinkedPortAndStaysHome) {
  PutColony(1, store::kFlagPort);
  SetLink(kSector);
  // The ship is put in sector 5, away from the linked port, so a sector left over from the dock
  // would be noticed.
  store.currentSector = 5;
  store.SaveCurrentSector();
  node.ClearReceived();
  // No Q follows, so the input ends inside the dock and the home sector has to be restored on the
  // way out.
  node.Type("7\rD\r");
  node.Run(UseDevice);  // the trading at the port runs out of answers
  const std::string text = node.CallerText();
  EXPECT_TRUE(Has(text, "port link ? D\n<Dock>\n\nWelcome to Vega")) << text;
  EXPECT_EQ(5, store.currentSector);
  EXPECT_EQ(5, store.PlayerSector(1));
}

TEST_F(PortLinkTest, ALinkOffTheMapIsNotSet) {
  // A number beyond the last sector is read as 0 and refused just like an unset link.
  SetLink(70000);
  EXPECT_TRUE(Has(Use("D\r"), "The port link is not set yet.\n"));
}

}  // namespace
}  // namespace equipment
