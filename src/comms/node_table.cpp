// The node table NODES.VTL: this node's presence record and the lookups other
// dialogues make to reach a player's nodes.
#include "comms/node_table.h"

#include <algorithm>

#include "comms/node_messages_internal.h"
#include "doorkit/clock.h"
#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/node_lock.h"
#include "store/store.h"
#include "visit/date_text.h"
#include "visit/game.h"

namespace comms {
namespace {

bool IsFree(std::span<const std::uint8_t, NodeRecord::kEncodedSize> bytes) {
  for (const std::uint8_t b : bytes)
    if (b != 0) return false;
  return true;
}

// A presence record whose node holds no lock was left by a run that ended without its
// exit handler (a kill, a power loss): the node is free, and its record is cleared. The
// test is made under the record's lock, so a node that has just started and registers
// meanwhile (it takes its node lock first) is never cleared.
void ClearIfStale(store::Store& store, int n) {
  store.UpdateNodeBytes(n, [&](std::span<std::uint8_t, NodeRecord::kEncodedSize> bytes) {
    if (IsFree(bytes) || store::NodeIsRunning(store.directory(), n)) return false;
    std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
    return true;
  });
}

}  // namespace

void ReadNode(store::Store& store, int n, NodeRecord& rec) {
  std::array<std::uint8_t, NodeRecord::kEncodedSize> bytes;
  store.ReadNodeBytes(n, bytes);
  if (!IsFree(bytes) && !store::NodeIsRunning(store.directory(), n)) {
    ClearIfStale(store, n);
    store.ReadNodeBytes(n, bytes);
  }
  rec.Decode(bytes);
}

void WriteNode(store::Store& store, int n, const NodeRecord& rec) {
  store.UpdateNodeBytes(n, [&](std::span<std::uint8_t, NodeRecord::kEncodedSize> bytes) {
    rec.Encode(bytes);
  });
}

std::string NodeTimeText(const doorkit::DateTime& t) {
  std::string text = visit::DateTimeText(t);
  text.push_back('\0');
  return text.substr(0, 20);
}

void RegisterNode(visit::Game& g) {
  store::Store& store = g.store;
  NodeRecord rec;
  rec.active = 1;
  rec.player = store.currentPlayer;
  rec.alias.set(doorkit::ProperName(store.player.alias.str()));
  rec.timeOn.set(NodeTimeText(g.door.clock().Now()));
  WriteNode(store, store.nodeNumber(), rec);
  DiscardNodeMessages(store, store.nodeNumber());
  for (int n = 1; n <= store::kMaxNodes; ++n)
    if (n != store.nodeNumber()) ClearIfStale(store, n);
}

void ReleaseNode(store::Store& store) {
  // Only the record this run registered: a run with nobody logged on (the daily run, a
  // refused logon) leaves the node's record to its owner.
  if (store.currentPlayer == 0) return;
  store.UpdateNodeBytes(store.nodeNumber(), [&](std::span<std::uint8_t, NodeRecord::kEncodedSize> bytes) {
    NodeRecord rec;
    rec.Decode(bytes);
    if (rec.player != store.currentPlayer) return false;
    std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
    return true;
  });
}

NodeTable ReadNodeTable(store::Store& store) {
  NodeTable nodes{};
  for (int n = 1; n <= store::kMaxNodes; ++n) ReadNode(store, n, nodes[std::size_t(n)]);
  return nodes;
}

void SendToPlayer(store::Store& store, const NodeTable& nodes, int player,
                  const std::string& text) {
  if (player < 1) return;
  for (int n = 1; n <= store::kMaxNodes; ++n)
    if (nodes[std::size_t(n)].player == player) SendNodeMessage(store, n, text);
}

}  // namespace comms
