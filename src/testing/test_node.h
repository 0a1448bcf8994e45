#pragma once
// One node of the game for dialogue tests: a TestDoor, a Store on a TempGameDir and the
// Game over both, with the data files open and page pause off. Several TestNodes on one
// directory behave like several nodes. Nothing here runs the logon or the main prompt:
// tests of whole visits use testing/whole_visit.h.
//
//   TestNode node(dir);                      // node 1, caller TEST PILOT
//   node.CreatePlayer();                     // logged on: a new ship in sector 1
//   std::string text = node.Run(dialogue, "N\rY\r");   // what the caller read
//   EXPECT_TRUE(harness::Has(text, "Done."));
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "store/node_lock.h"
#include "store/store.h"
#include "testing/ansi_text.h"
#include "testing/temp_game_dir.h"
#include "testing/test_door.h"
#include "testing/test_records.h"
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
  using Body = std::function<void(visit::Game&)>;

  explicit TestNode(const TempGameDir& dir, TestNodeOptions options = {});
  TestNode(const TestNode&) = delete;
  TestNode& operator=(const TestNode&) = delete;

  void Type(std::string_view keys) { io.Type(keys); }
  std::string CallerText() const { return io.CallerText(); }
  void ClearReceived() { io.ClearReceived(); }
  doorkit::Door& door() { return io.door; }

  // Runs `body` on the game; a program end or running out of keys ends it too.
  End Run(const Body& body);
  // Runs `body` on `keys` and returns what the caller read meanwhile; the body must
  // return by itself (a test failure otherwise).
  std::string Run(const Body& body, std::string_view keys);
  // As Run, but the body may also run out of keys or end the program: `last` says how.
  std::string Try(const Body& body, std::string_view keys);

  // The caller as a first-time caller taking the BBS name leaves the logon: a new ship,
  // sector 1, the logon in the news and this node's presence record. A caller already
  // on file is seated as stored.
  void CreatePlayer();
  // Seats player p on this node in `sector`: a StartingShip with `energy`.
  void Board(int p, const std::string& alias, int sector, store::Comp energy = 1000);
  // Lets a second pass and settles the change markers, so the test starts from a quiet
  // system (the first node on a directory leaves markers from creating the galaxy).
  void Settle();
  // Lets a second pass on the clock so the next lookup polls the change markers.
  void Tick() { io.AdvanceClock(1); }
  // Everything waiting for this node from the others, as the main prompt would show it.
  std::string Messages();
  // The node's presence record is cleared and the files closed, as at program end.
  void Stop();

  TestNodeOptions options;
  TestDoor io;
  store::Store store;
  visit::Game game;
  // Held as the program holds it, so other nodes see this one running; empty when
  // another node object in the process already holds the same node.
  std::optional<store::NodeLock> nodeLock;
  int exitCode = -1;  // of the last ProgramEnd
  End last = End::kReturned;  // of the last Run or Try on keys
};

// A node on a system at rest: what creating the galaxy (or another node) left in the
// change markers is settled before the test begins.
class QuietNode : public TestNode {
 public:
  explicit QuietNode(const TempGameDir& dir, int node = 1) : TestNode(dir, {.node = node}) {
    Settle();
  }
};

}  // namespace harness
