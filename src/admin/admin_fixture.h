#pragma once
// Tests of the admin tool: a game directory with a fresh galaxy (made once, copied for
// each test), the tool run in-process on it, and direct record access for planting
// faults and looking at what the tool wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "admin/admin_run.h"
#include "admin/command_context.h"
#include "store/records.h"
#include "store/store.h"
#include "store/game_config.h"
#include "store/random.h"
#include "testing/temp_game_dir.h"
#include "testing/test_door.h"
#include "testing/test_node.h"

namespace admin {

struct AdminResult {
  int code = -1;
  std::string out;
  std::string err;
};

class AdminTest : public ::testing::Test {
 protected:
  AdminTest();

  // Runs vantrel-admin with `args` on the test's directory; `input` answers questions.
  AdminResult Admin(std::vector<std::string> args, const std::string& input = "");
  // A player as the logon leaves a first-time caller on node 1, then logged off.
  // Returns the player's number.
  int AddPlayer(const std::string& first, const std::string& last);
  // Runs `body` on a Store opened on the directory as node 2 (never a running node).
  void WithStore(const std::function<void(store::Store&)>& body);
  store::PlayerRecord Player(int n);
  store::ColonyRecord Colony(int n);
  store::DroneRecord Drone(int n);
  store::SectorRecord Sector(int n);
  int PlayerSector(int n);

  harness::TempGameDir dir;
};

// Making a galaxy is the slow part: one, copied into every test's directory.
inline const harness::TempGameDir& GalaxyTemplate() {
  static harness::TempGameDir dir;
  static const bool made = [] {
    harness::TestNode node(dir);
    node.Stop();
    return true;
  }();
  (void)made;
  return dir;
}

inline AdminTest::AdminTest() {
  for (const auto& entry : std::filesystem::directory_iterator(GalaxyTemplate().path()))
    if (entry.path().extension() == ".VTL")
      std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
}

inline AdminResult AdminTest::Admin(std::vector<std::string> args, const std::string& input) {
  args.insert(args.begin(), {"--dir", dir.path().string()});
  std::ostringstream out;
  std::ostringstream err;
  std::istringstream in(input);
  AdminResult result;
  result.code = RunAdmin(args, out, err, in);
  result.out = out.str();
  result.err = err.str();
  return result;
}

inline int AdminTest::AddPlayer(const std::string& first, const std::string& last) {
  harness::TestNode node(dir, {.node = 1, .firstName = first, .lastName = last});
  node.CreatePlayer();
  const int n = node.store.currentPlayer;
  node.Stop();
  return n;
}

inline void AdminTest::WithStore(const std::function<void(store::Store&)>& body) {
  harness::TestDoor io;
  const store::GameConfig config =
      store::ReadGameConfig(io.door, dir.File("GAME.CTL"), "GAME.CTL", dir.path().string());
  store::Store store(io.door, dir.path().string(), 2, config.maxNodes);
  store::Random random;
  store.OpenAll(config, random);
  body(store);
  store.CloseAll();
}

inline store::PlayerRecord AdminTest::Player(int n) {
  store::PlayerRecord rec;
  WithStore([&](store::Store& s) { s.ReadPlayer(n, rec); });
  return rec;
}

inline store::ColonyRecord AdminTest::Colony(int n) {
  store::ColonyRecord rec;
  WithStore([&](store::Store& s) { s.ReadColony(n, rec); });
  return rec;
}

inline store::DroneRecord AdminTest::Drone(int n) {
  store::DroneRecord rec;
  WithStore([&](store::Store& s) { s.ReadDrone(n, rec); });
  return rec;
}

inline store::SectorRecord AdminTest::Sector(int n) {
  store::SectorRecord rec;
  WithStore([&](store::Store& s) { rec = s.Sector(n); });
  return rec;
}

inline int AdminTest::PlayerSector(int n) {
  int sector = 0;
  WithStore([&](store::Store& s) { sector = s.PlayerSector(n); });
  return sector;
}

}  // namespace admin
