// A whole new galaxy made through the Store, as the first start of a game makes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "doorkit/program_end.h"
#include "doorkit/text_helpers.h"
#include "store/galaxy.h"
#include "store/game_config.h"
#include "store/random.h"
#include "store/store.h"
#include "testing/harness.h"

namespace store {
namespace {

// A text field of a newly created record: zero past its length.
template <std::size_t N>
bool TailIsZero(const PascalString<N>& text) {
  for (std::size_t i = std::size_t{text.raw[0]} + 1; i < text.raw.size(); ++i)
    if (text.raw[i] != 0) return false;
  return true;
}

class GalaxyCreationTest : public ::testing::Test {
 protected:
  // Makes every file of a new game in dir_ (PORTNAME.TXT as the test left it).
  void Create() {
    store_ = std::make_unique<Store>(node_.door, dir_.path().string(), 1, config_.maxNodes);
    store_->OpenAll(config_, random_);
  }
  std::vector<int> PortSectors() {
    std::vector<int> ports;
    for (int n = 1; n <= kSectorCount; ++n)
      if (store_->SectorHas(n, kFlagPort)) ports.push_back(n);
    return ports;
  }
  ColonyRecord Colony(int n) {
    ColonyRecord rec;
    store_->ReadColony(n, rec);
    return rec;
  }
  // Port names in file order: the lines after the ten-line header.
  std::vector<std::string> ShippedNames() {
    std::vector<std::string> names;
    std::istringstream text(dir_.Read("PORTNAME.TXT"));
    std::string line;
    for (int i = 0; std::getline(text, line); ++i)
      if (i >= 10) names.push_back(doorkit::ProperName(line).substr(0, 20));
    return names;
  }

  harness::TempGameDir dir_;
  harness::TestDoor node_;
  GameConfig config_ = DefaultGameConfig(dir_.path().string());
  Random random_;
  std::unique_ptr<Store> store_;
};

TEST_F(GalaxyCreationTest, SixSpecialAndFourHundredNinetyEightTradingPorts) {
  config_.maxNodes = 1;
  Create();
  const std::vector<int> ports = PortSectors();
  ASSERT_EQ(504u, ports.size());  // one port per sector, so none shares one

  const ColonyRecord earth = Colony(1);
  EXPECT_EQ("Earth", earth.name.str());
  EXPECT_EQ(7, earth.flags);
  EXPECT_EQ(201, earth.owner);
  const std::array<std::int16_t, 8> hub = {2, 3, 4, 5, 6, 7, 8, 9};
  // Holds for this clock's seed; in about one galaxy in six a rewiring moves one of
  // the hub's links.
  EXPECT_EQ(hub, store_->Sector(1).warps);

  std::map<int, int> tradingPortsOf;
  std::set<std::string> homes;
  std::multiset<std::string> names;
  for (int n : ports) {
    const ColonyRecord rec = Colony(n);
    SCOPED_TRACE(n);
    EXPECT_EQ(1, rec.purchaseCursor);
    EXPECT_EQ(0, rec.contamination);
    EXPECT_TRUE(TailIsZero(rec.name)) << rec.name.str();
    ColonyValueRecord value;
    store_->ReadColonyValue(n, value);
    EXPECT_EQ(rec.name, value.name);
    EXPECT_EQ(ColonyValue(rec, config_.torpedoCost), value.value);
    if (rec.factories == 5) {
      homes.insert(rec.name.str());
      EXPECT_NE(kSectorCount, n) << "a home planet at the end of the chain";
      EXPECT_EQ(n == 1 ? 7 : 5, rec.flags);
      EXPECT_EQ(250, rec.torpedoes);
      EXPECT_EQ(20000, rec.stock[0]);
    } else {
      ASSERT_EQ(1, rec.factories);
      EXPECT_EQ(5, rec.flags);
      ++tradingPortsOf[rec.owner];
      names.insert(rec.name.str());
      for (int i = 0; i < kCommodityCount; ++i) {
        EXPECT_GE(rec.production[i], 10);
        EXPECT_LE(rec.production[i], 89);
      }
    }
  }
  EXPECT_EQ((std::set<std::string>{"Earth", "Cabal HQ", "Metron Home Planet",
                                   "Tholian Home Planet", "Gorn Home Planet", "Malcotian Home"}),
            homes);
  EXPECT_EQ((std::map<int, int>{{201, 83}, {202, 83}, {203, 83}, {204, 83}, {205, 83}, {206, 83}}),
            tradingPortsOf);
  std::vector<std::string> shipped = ShippedNames();
  ASSERT_GE(shipped.size(), 498u);
  shipped.resize(498);
  EXPECT_EQ(std::multiset<std::string>(shipped.begin(), shipped.end()), names);

  // Sectors without a port keep only their production percentages.
  for (int n = 1; n <= kSectorCount; ++n) {
    if (store_->SectorHas(n, kFlagPort)) continue;
    const ColonyRecord rec = Colony(n);
    ASSERT_EQ(0, rec.owner) << n;
    ASSERT_EQ(0, rec.name.raw[0]) << n;
    ASSERT_GE(rec.production[0], 10) << n;
  }
}

TEST_F(GalaxyCreationTest, RacesOwnTheirShipsAndNoPosition) {
  config_.startMoney = 999;
  config_.startEnergy = 42;
  config_.startProbes = 3;
  Create();
  const char* names[] = {"THE FEDERATION", "THE CABAL",  "THE METRONS",
                         "THE THOLIANS",   "THE GORN", "THE MALCOTIANS"};
  for (int r = 1; r <= kRaceCount; ++r) {
    PlayerRecord race;
    store_->ReadPlayer(200 + r, race);
    SCOPED_TRACE(r);
    EXPECT_EQ(1, race.inUse);
    EXPECT_EQ(names[r - 1], race.bbsName.str());
    EXPECT_EQ(names[r - 1], race.alias.str());
    EXPECT_TRUE(TailIsZero(race.bbsName));
    EXPECT_TRUE(TailIsZero(race.alias));
    EXPECT_EQ(999, race.credits);
    EXPECT_EQ(42, race.energy);
    EXPECT_EQ(3, race.probes);
    EXPECT_EQ(0, race.torpedoes);
    EXPECT_EQ(3, race.shipFlags);
    EXPECT_EQ(5, race.devices[4].kind);
    EXPECT_EQ(7, race.devices[5].kind);
    EXPECT_EQ(0, race.devices[6].kind);
    EXPECT_EQ(0, store_->PlayerSector(200 + r));
  }
  for (int n : {1, 200, 207, 250}) {
    PlayerRecord empty;
    store_->ReadPlayer(n, empty);
    EXPECT_EQ(0, empty.inUse) << n;
  }
}

TEST_F(GalaxyCreationTest, ProgressLinesOnTheLocalScreenOnly) {
  Create();
  const std::string screen = node_.ScreenText();
  for (const char* line : {" \xFE Initializing sector array.\n",
                           " \xFE Creating computer controlled races.\n",
                           " \xFE Creating special ports.\n"})
    EXPECT_NE(std::string::npos, screen.find(line)) << line;
  // The trading-port counter overwrites itself; its last state stays on the row.
  EXPECT_NE(std::string::npos, screen.find(" \xFE Creating trading ports. (6-83)\n")) << screen;
  EXPECT_EQ("", node_.CallerText());
}

TEST_F(GalaxyCreationTest, ShortNameFileLeavesTheRestUnnamed) {
  std::string file;
  for (int i = 1; i <= 10; ++i) file += "header\n";
  file += "FIRST light\r\nsecond\n";
  dir_.Write("PORTNAME.TXT", file);
  Create();
  std::multiset<std::string> names;
  for (int n : PortSectors()) {
    const ColonyRecord rec = Colony(n);
    if (rec.factories == 1) names.insert(rec.name.str());
  }
  EXPECT_EQ(1u, names.count("First Light"));
  EXPECT_EQ(1u, names.count("Second"));
  EXPECT_EQ(496u, names.count(""));
}

TEST_F(GalaxyCreationTest, MissingNameFileIsAFileError) {
  std::filesystem::remove(dir_.File("PORTNAME.TXT"));
  try {
    Create();
    FAIL() << "no error";
  } catch (const doorkit::FatalFileError& e) {
    EXPECT_EQ(dir_.File("PORTNAME.TXT"), e.file());
    EXPECT_EQ(ENOENT, e.error());
  }
}

TEST_F(GalaxyCreationTest, ACreationThatCouldNotFinishIsRedoneWhole) {
  const std::string names = dir_.Read("PORTNAME.TXT");
  auto expectWholeGalaxy = [&] {
    const std::vector<int> ports = PortSectors();
    EXPECT_EQ(504u, ports.size());
    for (const int n : ports) EXPECT_NE("", Colony(n).name.str()) << n;
    // What a node reading the file sees, too.
    int flagged = 0;
    const std::string map = dir_.Read("SECTORS.VTL");
    for (int n = 1; n <= kSectorCount; ++n)
      if (static_cast<std::uint8_t>(map[std::size_t(n) * 18 + 16]) & 2) ++flagged;
    EXPECT_EQ(504, flagged);
  };
  // No names: the start fails before the map gets a single port flag.
  std::filesystem::remove(dir_.File("PORTNAME.TXT"));
  EXPECT_THROW(Create(), doorkit::FatalFileError);
  store_.reset();
  dir_.Write("PORTNAME.TXT", names);
  Create();
  expectWholeGalaxy();

  // Killed after the flags went out, before the colony file appeared: flags on sectors
  // that the redone creation does not choose must go.
  store_.reset();
  std::filesystem::remove(dir_.File("COLONY.VTL"));
  std::string map = dir_.Read("SECTORS.VTL");
  for (int n = 1; n <= kSectorCount; n += 3) map[std::size_t(n) * 18 + 16] |= 3;
  dir_.Write("SECTORS.VTL", map);
  Create();
  expectWholeGalaxy();
}

TEST_F(GalaxyCreationTest, SameSeedSameGalaxy) {
  // The map reseeds from the time of day: the same clock gives the same galaxy,
  // whatever the generator held before.
  Create();
  const std::vector<int> first = PortSectors();
  const std::array<std::int16_t, 8> warps = store_->Sector(1000).warps;
  store_->CloseAll();
  store_.reset();
  for (const char* name : {"SECTORS.VTL", "USERS.VTL", "COLONY.VTL", "COLVAL.VTL"})
    std::filesystem::remove(dir_.File(name));
  random_.Seed(12345);
  Create();
  EXPECT_EQ(first, PortSectors());
  EXPECT_EQ(warps, store_->Sector(1000).warps);
}

}  // namespace
}  // namespace store
