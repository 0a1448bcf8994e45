#pragma once
// One node of the game for dialogue tests: a TestDoor, a Store on a TempGameDir and the
// Game over both, started as the program starts a visit (files open, page pause off).
// Several TestNodes on one directory behave like several nodes.
//
//   TestNode node(dir);                 // node 1, caller TEST PILOT
//   node.Type("N\rY\r");                // answers queued for the caller
//   node.Run(door::Logon);              // runs until done, out of keys or program end
//   node.CallerText();                  // what the caller read
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "store/node_lock.h"
#include "store/store.h"
#include "testing/temp_game_dir.h"
#include "testing/test_door.h"
#include "visit/game.h"

namespace harness {

struct TestNodeOptions {
  int node = 1;
  std::string firstName = "TEST";
  std::string lastName = "PILOT";
  bool local = false;
};

class TestNode {
 public:
  enum class End { kReturned, kOutOfKeys, kProgramEnd };

  explicit TestNode(const TempGameDir& dir, TestNodeOptions options = {});
  TestNode(const TestNode&) = delete;
  TestNode& operator=(const TestNode&) = delete;

  void Type(std::string_view keys) { io.Type(keys); }
  std::string CallerText() const { return io.CallerText(); }
  void ClearReceived() { io.ClearReceived(); }
  doorkit::Door& door() { return io.door; }

  // Runs `body` on the game; a program end or running out of keys ends it too.
  End Run(const std::function<void(Game&)>& body);
  // The whole visit after start-up: logon, mail and news lines, main loop.
  End Visit();
  // A first-time caller taking the BBS name: logged on, sector 1, ship new.
  void CreatePlayer();
  // The node's presence record is cleared and the files closed, as at program end.
  void Stop();

  TestDoor io;
  store::Store store;
  Game game;
  // Held as the program holds it, so other nodes see this one running; empty when
  // another node object in the process already holds the same node.
  std::optional<store::NodeLock> nodeLock;
  int exitCode = -1;  // of the last ProgramEnd
};

// The door's main prompt, for subsystem tests that type their commands there (the
// subsystems themselves never see the program).
void MainLoop(Game& g);

}  // namespace harness
