// A node of the game over the scripted door.
#include "testing/test_node.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "comms/node_table.h"
#include "doorkit/program_end.h"
#include "doorkit/text_helpers.h"
#include "store/game_config.h"
#include "store/sectors_seen.h"
#include "store/test_record_writer.h"
#include "testing/fakes.h"
#include "visit/date_text.h"
#include "visit/new_ship.h"
#include "visit/news_writers.h"

namespace harness {
namespace {

constexpr std::size_t kNameField = 35;  // what bbsName holds

TestDoorOptions DoorOptions(const TestNodeOptions& options) {
  TestDoorOptions door;
  door.local = options.local;
  door.firstName = options.firstName;
  door.lastName = options.lastName;
  door.nodeNumber = static_cast<std::uint8_t>(options.node);
  return door;
}

// Called twice by the constructor: first for maxNodes, which the store needs before game exists,
// then to fill game.config.
store::GameConfig ReadConfig(doorkit::Door& door, const TempGameDir& dir) {
  return store::ReadGameConfig(door, dir.File("GAME.CTL"), "GAME.CTL", dir.path().string());
}

// bbsName must already be upper case and cut to kNameField, since only the stored name is
// upper-cased here. Returns the first match, or 0 for nobody.
int PlayerNamed(store::Store& store, const std::string& bbsName) {
  for (int n = 1; n <= store::kPlayerCount; ++n) {
    const store::PlayerRecord rec = StoredPlayer(store, n);
    if (rec.inUse == 1 && doorkit::UpperCase(rec.bbsName.str()) == bbsName) return n;
  }
  return 0;
}

int FreePlayerNumber(store::Store& store) {
  for (int n = 1; n <= store::kHumanPlayerCount; ++n)
    if (StoredPlayer(store, n).inUse != 1) return n;
  throw std::runtime_error("no free player record for the test player");
}

}  // namespace

// Initialisers run in the header's member order: options is moved in first, then come the door,
// the store on that door and the game over both. The later ones read the options member, as
// nodeOptions is moved from by then.
TestNode::TestNode(const TempGameDir& dir, TestNodeOptions nodeOptions)
    : options(std::move(nodeOptions)),
      io(DoorOptions(options)),
      store(io.door, dir.path().string(), options.node, ReadConfig(io.door, dir).maxNodes),
      game(io.door, store) {
  game.config = ReadConfig(io.door, dir);
  if (auto lock = store::NodeLock::Acquire(dir.path().string(), store.nodeNumber())) nodeLock.emplace(std::move(*lock));
  store.OpenAll(game.config, game.random);
  game.filesOpen = true;
  io.door.SetPagePause(false);
}

// Turns the two expected exceptions into an End; others pass through to the test. exitCode changes
// only on a program end, so otherwise it keeps its earlier value.
TestNode::End TestNode::Run(const Body& body) {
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

std::string TestNode::Try(const Body& body, std::string_view keys) {
  ClearReceived();
  Type(keys);
  last = Run(body);
  return CallerText();
}

std::string TestNode::Run(const Body& body, std::string_view keys) {
  std::string text = Try(body, keys);
  // A wrong ending is recorded as a failure but the text is still returned, so the caller's own
  // checks run too.
  EXPECT_EQ(End::kReturned, last) << text;
  return text;
}

void TestNode::CreatePlayer() {
  std::string bbsName = doorkit::UpperCase(options.firstName + " " + options.lastName);
  // Cut to what the stored field holds, or a longer name would never match its own record in
  // PlayerNamed and each call would take another player number.
  if (bbsName.size() > kNameField) bbsName.resize(kNameField);
  store.currentPlayer = static_cast<std::int16_t>(PlayerNamed(store, bbsName));
  if (store.currentPlayer != 0) {
    store.LoadCurrentSector();
  } else {
    store::PlayerRecord rec;
    rec.bbsName.set(bbsName);
    rec.alias.set(bbsName);
    rec.inUse = 1;
    visit::NewShip(rec, game.config);
    const int n = FreePlayerNumber(store);
    store::RecordWriter(store).WritePlayer(n, rec);
    store.currentPlayer = static_cast<std::int16_t>(n);
    store::ForgetSectorsSeen(store, n);
    store.currentSector = 1;
    store.SaveCurrentSector();
  }
  // Both branches set only currentPlayer and the sector in the store; the record itself is loaded
  // here, before the news line reads store.player.
  store.LoadCurrentPlayer();
  store::NoteSectorVisited(store);
  news::LogNews(store, store.player, "Logged on " + visit::DateTimeText(io.door.clock().Now()));
  comms::RegisterNode(game);
}

void TestNode::Board(int p, const std::string& alias, int sector, store::Comp energy) {
  PlacePlayer(store, p, alias, sector, [&](store::PlayerRecord& rec) { rec.energy = energy; });
  store.currentPlayer = static_cast<std::int16_t>(p);
  store.LoadCurrentPlayer();
  store.currentSector = static_cast<std::int16_t>(sector);
  comms::RegisterNode(game);
}

void TestNode::Settle() {
  io.AdvanceClock(1);
  store.PollSectorChanges();
  store.PollUserSectorChanges();
}

std::string TestNode::Messages() {
  ClearReceived();
  const int node = store.nodeNumber();
  if (comms::HasNodeMessages(store, node)) comms::ShowNodeMessages(game, node);
  return CallerText();
}

void TestNode::Stop() {
  // Makes a second Stop do nothing. ReleaseNode works on the store, so it has to come before
  // CloseAll.
  if (!game.filesOpen) return;
  game.filesOpen = false;
  comms::ReleaseNode(store);
  store.CloseAll();
}

}  // namespace harness
