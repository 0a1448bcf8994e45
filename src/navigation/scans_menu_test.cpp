/*
 * Plays keystrokes into the scan menu and compares the text it prints. The fixture leaves the
 * player's sector empty, and FillSector adds a port, a drone and two ships for the tests that need
 * them. Each script ends in Q, upper or lower case, because the menu keeps asking until then.
 * Expected texts include the echo of each answer and the prompt that follows.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/device_catalog.h"
#include "navigation/scans.h"
#include "navigation/scans_test_fixture.h"
#include "store/test_record_writer.h"

namespace navigation {
namespace {

// The leading line break is the blank line the menu writes before each question.
const std::string kPrompt = "\nPerform what scan (?=List,Q=Quit) ? ";

// The player's own sector 10, empty until a test fills it.
class ScanObjectTest : public testing::SectorFixture {
 protected:
  ScanObjectTest() { Sector(kHome, {12}); }
  std::string Scan(const std::string& keys) { return one.Run(ScanObject, keys); }
  // The port is cloaked and so is the drone: the scans see through both.
  void FillSector() {
    // Port hands back the record, so a device can be added and the record written again for the
    // same sector.
    store::ColonyRecord port = Port(kHome, "Vega Exchange", {101, 0, 0, 0, 0}, 100);
    port.devices[0] = store::MakeDevice(10, 9);
    store::RecordWriter(one.store).WriteColony(kHome, port);
    store::DroneRecord drone;
    drone.owner = 4;
    // Program 3 and the fee of 750 give the "Charge Toll" and "750 credits" that the drone scan is
    // expected to show.
    drone.program = 3;
    drone.tollFee = 750;
    drone.energy = 60;
    drone.torpedoes = 2;
    drone.devices[0] = store::MakeDevice(10, 9);
    harness::PlaceDrone(one.store, kHome, drone);
    // Ships are offered in player number order, so Zed, player 3, comes before Amy, player 5.
    Ship(3, "ZED ARMED", kHome);
    Ship(5, "AMY VOSS", kHome);
  }
};

TEST_F(ScanObjectTest, AnEmptySectorOffersOnlyTheSuitabilityScan) {
  // The suitability scan is the one row with a text and no condition, so it is listed even here.
  EXPECT_EQ("<Scan Object>\n\n[R] Planet suitability scan\n" + kPrompt + "Q\n", Scan("Q\r"));
}

TEST_F(ScanObjectTest, AFullSectorOffersEveryScanAndListsThemAgainOnRequest) {
  FillSector();
  const std::string list =
      "[R] Planet suitability scan\n[L] Planetary scan\n[P] Port scan\n[D] Drone scan\n"
      "[U] User scan\n";
  // The unknown X and the empty answer print nothing but a new prompt. The lower-case q is echoed
  // as typed but still quits, since only the returned answer is turned to upper case.
  EXPECT_EQ("<Scan Object>\n\n" + list + kPrompt + "?\n<List Scans>\n\n" + list + kPrompt + "X\n" +
                kPrompt + "\n" + kPrompt + "q\n",
            Scan("?\rX\r\rq\r"));
}

TEST_F(ScanObjectTest, ScansOfMissingObjectsSaySo) {
  struct Case {
    std::string key;
    std::string answer;
  };
  const Case cases[] = {
      {"L", "<Planet Scan>\n\nThere is no planet here!\n"},
      {"P", "<Port Scan>\n\nThere is no port in this sector!\n"},
      {"D", "<Drone Scan>\n\nThere is no drone in this sector!\n"},
      {"U", "<User Scan>\n\nThere isn't anyone to scan here.\n"},
  };
  // None of these keys is listed for an empty sector, yet each is run. The scan answers for itself
  // and the menu carries on with its prompt.
  for (const Case& c : cases)
    EXPECT_NE(std::string::npos, Scan(c.key + "\rQ\r").find(c.key + "\n" + c.answer + kPrompt))
        << c.key;
}

TEST_F(ScanObjectTest, SuitabilityWorksWithoutAPlanet) {
  // SuitabilityScan looks at no sector flag, so a record with production figures is enough. The
  // five values appear in order, from farming to prod-inc.
  store::ColonyRecord planet;
  planet.production = {100, 75, 50, 25, 5};
  store::RecordWriter(one.store).WriteColony(kHome, planet);
  EXPECT_NE(std::string::npos,
            Scan("R\rQ\r").find("R\n<Suitability Scan>\n\n"
                                "Planetary Pre-Scan reports the following productivity data:\n"
                                "farming....... 100%\nmetals/mining. 75%\nindustrial.... 50%\n"
                                "energy........ 25%\nprod-inc...... 5%\n" +
                                kPrompt));
}

TEST_F(ScanObjectTest, PlanetPortAndDroneScansSeeThroughCloaks) {
  FillSector();
  // The planet scan accepts the port here and shows its name.
  const std::string planet = Scan("L\rQ\r");
  EXPECT_NE(std::string::npos, planet.find("<Planet Scan>\n\nName: Vega Exchange")) << planet;
  EXPECT_NE(std::string::npos, planet.find("Cloaking Device")) << planet;
  const std::string port = Scan("P\rQ\r");
  EXPECT_NE(std::string::npos, port.find("<Port Scan>\n\n#  Name            Status   Qty\n"))
      << port;
  const std::string drone = Scan("D\rQ\r");
  EXPECT_NE(std::string::npos,
            drone.find("<Drone Scan>\n\nTorpedoes: 2\n   Energy: 60\n  Program: Charge Toll\n"
                       "     Toll: 750 credits\n\n"))
      << drone;
  EXPECT_NE(std::string::npos, drone.find("Cloaking Device")) << drone;
}

TEST_F(ScanObjectTest, UserScanOffersEachShipUntilOneIsChosen) {
  FillSector();
  const std::string first = "<User Scan>\n\nScan Zed Armed (Y/N) ? ";
  // With both ships declined the prompt follows directly: the "isn't anyone" message is for a
  // sector without other ships.
  const std::string none = Scan("U\rN\rN\rQ\r");
  EXPECT_NE(std::string::npos, none.find(first + "N\nScan Amy Voss (Y/N) ? N\n" + kPrompt)) << none;
  EXPECT_EQ(std::string::npos, none.find("<Info>"));
  const std::string second = Scan("U\rN\ry\rQ\r");
  EXPECT_NE(std::string::npos,
            second.find(first + "N\nScan Amy Voss (Y/N) ? y\n<Info>\n\n       Name: Amy Voss"))
      << second;
  const std::string chosen = Scan("U\rY\rQ\r");
  EXPECT_NE(std::string::npos, chosen.find(first + "Y\n<Info>\n\n       Name: Zed Armed"))
      << chosen;
  // The first Y ends the offers, so Amy is not asked about once Zed is chosen.
  EXPECT_EQ(std::string::npos, chosen.find("Amy Voss (Y/N)"));
}

}  // namespace
}  // namespace navigation
