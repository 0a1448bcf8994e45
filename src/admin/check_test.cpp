// check and check --repair on planted faults.
#include <gtest/gtest.h>

#include <filesystem>

#include "admin/admin_fixture.h"
#include "store/node_lock.h"

namespace admin {
namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

using Check = AdminTest;

TEST_F(Check, AFreshGalaxyHasNoFindings) {
  AddPlayer("ANNA", "LYST");
  const AdminResult r = Admin({"check"});
  EXPECT_EQ(kOk, r.code) << r.out;
  EXPECT_TRUE(Has(r.out, "No findings")) << r.out;
  EXPECT_EQ("{\"wholeFiles\":true,\"findings\":[],\"left\":0}\n", Admin({"--json", "check"}).out);
}

// Three faults a crash or an old version can leave: a port flag on a sector whose colony
// record holds no port, a drone record in a sector without a drone, and the presence
// record of a node that no longer runs. A fourth cannot be mended and stays.
TEST_F(Check, FindsAndMendsPlantedFaults) {
  const int player = AddPlayer("ANNA", "LYST");
  int portless = 2;
  int droneless = 0;
  WithStore([&](store::Store& s) {
    while (s.Sector(portless).contents != 0) ++portless;
    droneless = portless + 1;
    while (s.Sector(droneless).contents != 0) ++droneless;
    s.UpdateSector(portless, [](store::SectorRecord& rec) { rec.contents = 2; });
    s.UpdateDrone(droneless, [&](store::DroneRecord& rec) { rec.owner = static_cast<std::int16_t>(player); });
    s.UpdateNodeBytes(4, [](std::span<std::uint8_t, 80> rec) {
      rec[0] = 1;
      rec[1] = 1;
      rec[3] = 4;
      rec[4] = 'A';
      rec[5] = 'n';
      rec[6] = 'n';
      rec[7] = 'a';
    });
    s.UpdatePlayer(player, [](store::PlayerRecord& rec) { rec.credits = -5; });
  });
  // Node 4 has run with node locks before, and stopped.
  { store::NodeLock::Acquire(dir.path().string(), 4); }

  const AdminResult found = Admin({"check"});
  EXPECT_EQ(kFailed, found.code);
  const std::string portText = "sector " + std::to_string(portless) +
                               ": port flag, but the colony record holds no port (--repair would "
                               "clear the port flag)";
  const std::string droneText = "sector " + std::to_string(droneless) + ": a drone record (owner " +
                                std::to_string(player) + ") with no drone in the sector";
  for (const std::string& part :
       {portText, droneText, std::string("node 4: says Anna is playing, but no game runs on it"),
        std::string("player 1: money is negative (-5)"), std::string("4 finding(s), 0 mended, 4 left.")})
    EXPECT_TRUE(Has(found.out, part)) << part << '\n' << found.out;

  const AdminResult repaired = Admin({"check", "--repair"});
  EXPECT_EQ(kFailed, repaired.code);  // the money is the sysop's to decide
  EXPECT_TRUE(Has(repaired.out, "4 finding(s), 3 mended, 1 left.")) << repaired.out;
  EXPECT_TRUE(Has(repaired.out, "-- mended: clear the port flag")) << repaired.out;
  EXPECT_EQ(0, Sector(portless).contents);
  EXPECT_EQ(0, Drone(droneless).owner);
  EXPECT_EQ(std::string(9 * 80, '\0').substr(0, 80), dir.Read("NODES.VTL").substr(4 * 80, 80));

  EXPECT_EQ(kOk, Admin({"player", "1", "set", "money", "100"}).code);
  const AdminResult clean = Admin({"check"});
  EXPECT_EQ(kOk, clean.code) << clean.out;
}

TEST_F(Check, LeavesTheRecordOfARunningNode) {
  const int player = AddPlayer("ANNA", "LYST");
  auto lock = store::NodeLock::Acquire(dir.path().string(), 2);
  ASSERT_TRUE(lock);
  WithStore([&](store::Store& s) {
    s.UpdateNodeBytes(2, [&](std::span<std::uint8_t, 80> rec) {
      rec[0] = 1;
      rec[1] = static_cast<std::uint8_t>(player);
    });
  });
  EXPECT_EQ(kOk, Admin({"check", "--repair"}).code);
  EXPECT_EQ(1, dir.Read("NODES.VTL")[2 * 80]);
}

TEST_F(Check, ACutFileStopsTheRecordChecks) {
  std::string users = dir.Read("USERS.VTL");
  users.resize(users.size() - 100);
  dir.Write("USERS.VTL", users);
  std::filesystem::remove(dir.File("DRONE.VTL"));
  const AdminResult r = Admin({"check", "--repair"});
  EXPECT_EQ(kFailed, r.code);
  EXPECT_TRUE(Has(r.out, "USERS.VTL: holds 239103 bytes instead of 239203")) << r.out;
  EXPECT_TRUE(Has(r.out, "DRONE.VTL: is missing")) << r.out;
  EXPECT_TRUE(Has(r.out, "Record checks skipped")) << r.out;
  EXPECT_FALSE(dir.Exists("DRONE.VTL"));  // --repair makes no new file
  EXPECT_EQ(users.size(), dir.Read("USERS.VTL").size());
  // Commands that need whole files refuse.
  const AdminResult players = Admin({"players"});
  EXPECT_EQ(kFailed, players.code);
  EXPECT_TRUE(Has(players.err, "USERS.VTL holds 239103 bytes")) << players.err;
}

}  // namespace
}  // namespace admin
