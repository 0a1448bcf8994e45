// A node of the game over the scripted door.
#include "testing/test_node.h"

#include <stdexcept>

#include "door/logon.h"
#include "door/main_loop.h"
#include "door/startup.h"
#include "doorkit/program_end.h"
#include "store/game_config.h"
#include "testing/fakes.h"

namespace harness {
namespace {

TestDoorOptions DoorOptions(const TestNodeOptions& options) {
  TestDoorOptions door;
  door.local = options.local;
  door.firstName = options.firstName;
  door.lastName = options.lastName;
  door.nodeNumber = static_cast<std::uint8_t>(options.node);
  return door;
}

store::GameConfig ReadConfig(doorkit::Door& door, const TempGameDir& dir) {
  return store::ReadGameConfig(door, dir.File("GAME.CTL"), "GAME.CTL", dir.path().string());
}

}  // namespace

TestNode::TestNode(const TempGameDir& dir, TestNodeOptions options)
    : io(DoorOptions(options)),
      store(io.door, dir.path().string(), options.node, ReadConfig(io.door, dir).maxNodes),
      game(io.door, store) {
  game.config = ReadConfig(io.door, dir);
  if (auto lock = store::NodeLock::Acquire(dir.path().string(), store.nodeNumber())) nodeLock.emplace(std::move(*lock));
  door::StartGame(game);
  io.door.SetPagePause(false);
}

TestNode::End TestNode::Run(const std::function<void(Game&)>& body) {
  try {
    body(game);
  } catch (const InputExhausted&) {
    return End::kOutOfKeys;
  } catch (const doorkit::ProgramEnd& end) {
    exitCode = end.exitCode;
    return End::kProgramEnd;
  }
  return End::kReturned;
}

TestNode::End TestNode::Visit() { return Run(door::PlayVisit); }

void TestNode::CreatePlayer() {
  Type("N\rY\r");
  if (Run(door::Logon) != End::kReturned) throw std::runtime_error("the test player's logon failed");
}

void TestNode::Stop() {
  if (game.filesOpen) door::StopGame(game);
}

void MainLoop(Game& g) { door::MainLoop(g); }

}  // namespace harness
