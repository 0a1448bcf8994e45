/*
 * Gives each admin test a directory with its own copy of one shared galaxy. Admin runs the tool
 * in-process on it, while AddPlayer goes through a real game node. The record readers all go
 * through WithStore, which opens and closes a store per call, so they see what the tool left in
 * the files rather than anything held in memory.
 */
#include "admin/admin_fixture.h"

#include <filesystem>
#include <sstream>

#include "admin/admin_run.h"
#include "store/game_config.h"
#include "store/random.h"
#include "testing/test_door.h"
#include "testing/test_node.h"

namespace admin {
namespace {

namespace fs = std::filesystem;

// Making a galaxy is the slow part: one, copied into every test's directory.
const harness::TempGameDir& GalaxyTemplate() {
  static const harness::TempGameDir& made = [] () -> const harness::TempGameDir& {
    static harness::TempGameDir dir;
    harness::TestNode node(dir);
    // The node has to stop before the directory is handed out, since the tests copy its files.
    node.Stop();
    return dir;
  }();
  return made;
}

}  // namespace

AdminTest::AdminTest() {
  // Only the .VTL files come from the template; GAME.CTL is the test directory's own.
  for (const auto& entry : fs::directory_iterator(GalaxyTemplate().path()))
    if (entry.path().extension() == ".VTL")
      fs::copy_file(entry.path(), dir.path() / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
}

AdminResult AdminTest::Admin(std::vector<std::string> args, const std::string& input) {
  // Placed in front, so a test can still end its arguments with a bare "--dir" to provoke the
  // missing value.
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

int AdminTest::AddPlayer(const std::string& first, const std::string& last) {
  harness::TestNode node(dir, {.node = 1, .firstName = first, .lastName = last});
  node.CreatePlayer();
  const int n = node.store.currentPlayer;
  node.Stop();
  return n;
}

void AdminTest::WithStore(const std::function<void(store::Store&)>& body) {
  harness::TestDoor io;
  const store::GameConfig config =
      store::ReadGameConfig(io.door, dir.File("GAME.CTL"), "GAME.CTL", dir.path().string());
  // Opened as node 2, apart from AddPlayer's node 1.
  store::Store store(io.door, dir.path().string(), 2, config.maxNodes);
  store::Random random;
  store.OpenAll(config, random);
  body(store);
  store.CloseAll();
}

store::PlayerRecord AdminTest::Player(int n) {
  store::PlayerRecord rec;
  WithStore([&](store::Store& s) { s.ReadPlayer(n, rec); });
  return rec;
}

store::ColonyRecord AdminTest::Colony(int n) {
  store::ColonyRecord rec;
  WithStore([&](store::Store& s) { s.ReadColony(n, rec); });
  return rec;
}

store::DroneRecord AdminTest::Drone(int n) {
  store::DroneRecord rec;
  WithStore([&](store::Store& s) { s.ReadDrone(n, rec); });
  return rec;
}

store::SectorRecord AdminTest::Sector(int n) {
  store::SectorRecord rec;
  WithStore([&](store::Store& s) { rec = s.Sector(n); });
  return rec;
}

int AdminTest::PlayerSector(int n) {
  int sector = 0;
  WithStore([&](store::Store& s) { sector = s.PlayerSector(n); });
  return sector;
}

}  // namespace admin
