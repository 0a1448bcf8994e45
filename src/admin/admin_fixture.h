#pragma once
// Tests of the admin tool: a game directory with a fresh galaxy (made once, copied for
// each test), the tool run in-process on it, and direct record access for planting
// faults and looking at what the tool wrote.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "admin/admin_run.h"
#include "admin/command_context.h"
#include "store/records.h"
#include "store/store.h"
#include "testing/temp_game_dir.h"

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
  // A player logged on through the game's own logon on node 1, then logged off.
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

}  // namespace admin
