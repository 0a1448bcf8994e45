/*
 * Checks the sensor view as plain text, both for the S command and for a beacon. The fixture lays
 * out sectors with a port, a colony and a ship, and the tests vary the start sector and the state
 * of the sensor. Beacon cases call visit::SensorScan directly, with true as the last argument.
 */
#include "navigation/scans.h"

#include <gtest/gtest.h>

#include <string>

#include "navigation/scans_test_fixture.h"
#include "visit/sector_view.h"

namespace navigation {
namespace {

// Frames the view: one such line opens it and another closes it.
const std::string kBracket = "[" + std::string(50, '-') + "]\n";

// Sector 10 warps to 12 and 40; 12 holds a port, 40 a colony and another ship; 7 is
// reached from 40 only.
class SensorScanTest : public testing::SectorFixture {
 protected:
  SensorScanTest() {
    Sector(kHome, {12, 40});
    Sector(12, {kHome});
    Sector(40, {7});
    Sector(7, {});
    Port(12, "Vega Exchange", {101, 0, 0, 0, 0}, 100);
    Colony(40, "New Hope");
    Ship(3, "ZED ARMED", 40);
  }
  // The sensors around where the ship stands.
  std::string Scan() { return one.Run([](visit::Game& g) { SensorScan(g); }, ""); }
  void BreakSensor() {
    // Index 1 is the slot that holds the ship's sensor.
    harness::ChangePlayer(one.store, [](store::PlayerRecord& p) { p.devices[1].disabled = 1; });
  }
};

// Neighbours appear in warp order, 12 before 40. Sector 7 is named as a warp but not shown, as the
// view goes one warp deep.
const std::string kNeighbours =
    "\nSystem: 12\nPort: Vega Exchange, Selling: FRM\nWarps lead to: 10\n"
    "\nSystem: 40\nColony: New Hope\nOther Players:\n"
    "    Zed Armed with 250 phaser and 250 shield.\nWarps lead to: 7\n";

TEST_F(SensorScanTest, ShowsEveryNeighbourButNotTheSectorItself) {
  EXPECT_EQ("<Sensors>\n\n" + kBracket + kNeighbours + "\n" + kBracket, Scan());
}

TEST_F(SensorScanTest, NeedsAWorkingSensor) {
  BreakSensor();
  EXPECT_EQ("<Sensors>\n\nYou have no functional sensor device!\n", Scan());
}

TEST_F(SensorScanTest, ASectorWithoutWarpsShowsOnlyTheBrackets) {
  // The S command starts from currentSector, so setting this field is enough to scan from 7.
  one.store.currentSector = 7;
  EXPECT_EQ("<Sensors>\n\n" + kBracket + "\n" + kBracket, Scan());
}

TEST_F(SensorScanTest, ABeaconShowsItsOwnSectorFirstWithoutASensor) {
  BreakSensor();
  // With true the scan skips the sensor check and puts sector 10 itself before its neighbours.
  const std::string text = one.Run([](visit::Game& g) { visit::SensorScan(g, kHome, true); }, "");
  EXPECT_EQ("<Sensors>\n\n" + kBracket + "\nSystem: 10\nWarps lead to: 12, 40\n" + kNeighbours +
                "\n" + kBracket,
            text);
}

TEST_F(SensorScanTest, ABeaconElsewhereShowsThatSectorAndItsNeighbours) {
  // The ship stands in 10, but the view is built around 40. Its one neighbour, 7, has no warps, so
  // that list stays empty.
  const std::string text = one.Run([](visit::Game& g) { visit::SensorScan(g, 40, true); }, "");
  EXPECT_EQ("<Sensors>\n\n" + kBracket + "\nSystem: 40\nColony: New Hope\nOther Players:\n" +
                "    Zed Armed with 250 phaser and 250 shield.\nWarps lead to: 7\n" +
                "\nSystem: 7\nWarps lead to: \n\n" + kBracket,
            text);
}

}  // namespace
}  // namespace navigation
