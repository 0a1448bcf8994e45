/*
 * Checks scanning from a placed beacon and moving the beacon to the ship's sector. SetUp builds a
 * small map around sector 30 and points the device in slot 8 there, so the scan must show that
 * sector and its neighbours rather than the surroundings of the ship. Placing is judged by the
 * first value of the stored device, which has to stay at 30 unless the caller says yes.
 */
#include <string>

#include "store/device_catalog.h"
#include "equipment/device_use.h"
#include "planets/planet_test_fixture.h"
#include "store/test_record_writer.h"

namespace equipment {
namespace {

using harness::Has;

using planets::testing::kSector;

constexpr int kSensorBeacon = 9;

// A Sensor Beacon in slot 8 placed in sector 30, which warps to 31 and 32.
class SensorBeaconTest : public planets::testing::PlanetTest {
 protected:
  void SetUp() override {
    PlanetTest::SetUp();
    for (const int n : {30, 31, 32}) store.Sector(n) = store::SectorRecord{};
    // The 0 between the two warps is an unused entry, so the scan has to pass over it and still
    // reach 32.
    store.Sector(30).warps = {31, 0, 32};
    // The sectors are also written to the store, so a fresh read finds the same map as the one in
    // memory.
    for (const int n : {30, 31, 32}) store::RecordWriter(store).WriteSector(n);
    Place(30);
  }
  void Place(store::Comp sector) {
    Player([sector](store::PlayerRecord& p) {
      p.devices[7] = store::MakeDevice(kSensorBeacon, 1);
      p.devices[7].values[0] = sector;
    });
  }
  store::Comp Beacon() { return Player().devices[7].values[0]; }
  std::string Use(const std::string& keys) { return node.Run(UseDevice, "8\r" + keys + "Q\r"); }
};

TEST_F(SensorBeaconTest, ScansTheBeaconSectorThenItsNeighboursWithoutSensors) {
  // Slot 2 is emptied so that the ship can't lend its own sensors to the scan.
  Player([](store::PlayerRecord& p) { p.devices[1] = {}; });
  const std::string bracket = "[" + std::string(50, '-') + "]\n";
  const std::string text = Use("s\r");
  const auto at = [&text](const std::string& part) { return text.find(part); };
  ASSERT_NE(std::string::npos, at("beacon ? s\n<Sensors>\n\n" + bracket + "\nSystem: 30\n")) << text;
  EXPECT_LT(at("System: 30\n"), at("System: 31\n"));
  EXPECT_LT(at("System: 31\n"), at("System: 32\n"));
  // The search starts at the last system, so it finds the closing bracket and not the identical
  // opening one.
  EXPECT_NE(std::string::npos, text.find("\n" + bracket, at("System: 32\n"))) << text;
  EXPECT_EQ(std::string::npos, at("System: 77")) << "the ship's own sector is not shown";
}

TEST_F(SensorBeaconTest, PlacesItHereOnlyOnYes) {
  struct Case {
    const char* keys;
    const char* outcome;
    store::Comp sector;
  };
  // An answer is compared whole, so YES is not taken for Y and the beacon stays at 30. Lower case
  // is accepted.
  const Case cases[] = {
      {"P\rY\r", "(Y/N) ? Y\nDone.\n", kSector},
      {"p\ry\r", "(Y/N) ? y\nDone.\n", kSector},
      {"P\rN\r", "(Y/N) ? N\n\n", 30},
      {"P\rYES\r", "(Y/N) ? YES\n\n", 30},
      {"Z\r", "[S]can sensor beacon or [P]lace sensor beacon ? Z\n\n", 30},
  };
  for (const Case& c : cases) {
    Place(30);
    const std::string text = Use(c.keys);
    EXPECT_TRUE(Has(text, "8\n<Sensor Beacon>\n[S]can sensor beacon or [P]lace sensor beacon ? "))
        << text;
    // Z picks neither function, so it is the one case in which the question about placing must not
    // be expected.
    EXPECT_TRUE(Has(text, "Place the sensor beacon in this sector (Y/N) ? ") ||
                std::string(c.keys) == "Z\r");
    EXPECT_TRUE(Has(text, c.outcome)) << c.keys << "\n" << text;
    EXPECT_EQ(c.sector, Beacon()) << c.keys;
  }
}

TEST_F(SensorBeaconTest, AnUnplacedBeaconHasNothingToScan) {
  // Unset, past the last sector and negative: each is read as no sector, and the refusal comes
  // before any sensor heading.
  for (const store::Comp sector : {store::Comp{0}, store::Comp{2001}, store::Comp{-4}}) {
    Place(sector);
    const std::string text = Use("S\r");
    EXPECT_TRUE(Has(text, "beacon ? S\nThe sensor beacon has not been placed.\n")) << text;
    EXPECT_FALSE(Has(text, "<Sensors>"));
  }
}

}  // namespace
}  // namespace equipment
