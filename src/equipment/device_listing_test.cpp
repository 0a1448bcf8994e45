// Device table and the "<Info>" screen.
#include "equipment/device_listing.h"

#include <gtest/gtest.h>

#include "store/device_catalog.h"
#include "testing/harness.h"
#include "testing/test_node.h"

namespace {

using store::MakeDevice;

// These two lines come before the rows, and also before "No devices.", so each expected text
// starts with them.
const char* kHeading =
    "##  Name                Class  Device Data\n"
    "--  ------------------  -----  -----------------------------------------------\n";

class DeviceListingTest : public ::testing::Test {
 protected:
  // Received text is cleared first, so the result holds this listing and nothing sent earlier.
  std::string List(std::span<const store::DeviceSlot> slots) {
    node.ClearReceived();
    equipment::ShowDeviceList(node.game, slots);
    return node.CallerText();
  }
  harness::TempGameDir dir;
  harness::TestNode node{dir};
};

TEST_F(DeviceListingTest, EachKindWithItsData) {
  // The gaps are deliberate: slots 8, 9 and 11 to 14 stay empty, so the last two rows must carry
  // the numbers 10 and 15, not 8 and 9.
  std::array<store::DeviceSlot, 15> slots{};
  slots[0] = store::MakeDevice(3, 4);
  slots[1] = store::MakeDevice(11, 1);
  // Lowers what is left of the armor while its whole stays at 250, so the row must read 100/250.
  slots[1].values[1] = 100;
  slots[2] = store::MakeDevice(5, 2);
  // Values 1 to 5 of a hold are its goods. Setting only the first and last shows that the three
  // zero amounts between them are left out. The capacity is 75 for each class, so class 2 gives
  // 150.
  slots[2].values[1] = 12;
  slots[2].values[5] = 3;
  slots[3] = store::MakeDevice(8, 1);
  slots[4] = store::MakeDevice(9, 1);
  slots[5] = store::MakeDevice(13, 1);
  slots[6] = store::MakeDevice(10, 1);
  slots[9] = store::MakeDevice(7, 10);
  slots[14] = store::MakeDevice(6, 1);
  slots[14].values[1] = 7;
  EXPECT_EQ(std::string(kHeading) +
                " 1  Phaser Bank             4  Blast: 1000  \n"
                " 2  Armor                   1  Dflct: 100/250 units  \n"
                " 3 *Cargo Hold              2  Holds: 150  FRM: 12 PRD: 3 \n"
                " 4 *Port-Link               1  Earth (1)  \n"
                " 5 *Sensor Beacon           1  Not placed  \n"
                " 6  Planetary Defense       1  Blast: 300  Dflct: 750  Torp: 10 max  \n"
                " 7  Cloaking Device         1  \n"
                "10  Reactor                10  Prod: 15000 Eu/Day  \n"
                "15 *Barracks                1  Capacity: 1000 Max  Troops: 7 divisions  \n",
            List(slots));
}

TEST_F(DeviceListingTest, LinksAndBeaconsPlaced) {
  std::array<store::DeviceSlot, 5> slots{};
  slots[0] = store::MakeDevice(8, 1);
  // A new Port-Link points to sector 1, so the unset state has to be written by hand.
  slots[0].values[0] = 0;
  slots[1] = store::MakeDevice(9, 1);
  slots[1].values[0] = 1234;
  slots[2] = store::MakeDevice(8, 1);
  slots[2].values[0] = 99999;  // outside the map
  EXPECT_EQ(std::string(kHeading) +
                " 1 *Port-Link               1  No Port  \n"
                " 2 *Sensor Beacon           1  Sector: 1234  \n"
                " 3 *Port-Link               1  No Port  \n",
            List(slots));
}

TEST_F(DeviceListingTest, EmptyListSaysNoDevices) {
  // A freshly built record holds no devices, so every slot is skipped.
  store::DroneRecord drone;
  node.ClearReceived();
  equipment::ShowDroneDevices(node.game, drone);
  EXPECT_EQ(std::string(kHeading) + "No devices.\n", node.CallerText());
}

TEST_F(DeviceListingTest, InfoScreenInTwoColumns) {
  node.CreatePlayer();
  node.ClearReceived();
  // `rec` stays blank on purpose: the name and figures can appear only if the nonzero player
  // number makes ShowShipInfo read the stored record.
  store::PlayerRecord rec;
  equipment::ShowShipInfo(node.game, node.store.currentPlayer, rec);
  const std::string text = node.CallerText();
  // Position 0 requires the screen to open with this block; the device table after it is checked
  // by one row only.
  EXPECT_EQ(0u, text.find("<Info>\n\n"
                          "       Name: Test Pilot                      Money: 125000\n"
                          "Ship Weight: 1299 tons                      Energy: 1500\n"
                          "     Probes: 10                          Torpedoes: 0\n"
                          "\n"))
      << text;
  EXPECT_NE(std::string::npos, text.find(" 1  Engines                 1  Thrust: 2000 Tons/Eu  \n"));
}

}  // namespace
