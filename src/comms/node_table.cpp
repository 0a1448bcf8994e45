// The node table NODES.VTL: this node's presence record and the lookups other
// dialogues make to reach a player's nodes.
#include "comms/node_table.h"

#include "comms/node_messages_internal.h"
#include "doorkit/clock.h"
#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/store.h"
#include "visit/date_text.h"
#include "visit/game.h"

namespace comms {

void ReadNode(store::Store& store, int n, NodeRecord& rec) {
  std::array<std::uint8_t, NodeRecord::kEncodedSize> bytes;
  store.ReadNodeBytes(n, bytes);
  rec.Decode(bytes);
}

void WriteNode(store::Store& store, int n, const NodeRecord& rec) {
  std::array<std::uint8_t, NodeRecord::kEncodedSize> bytes;
  rec.Encode(bytes);
  store.WriteNodeBytes(n, bytes);
}

std::string NodeTimeText(const doorkit::DateTime& t) {
  std::string text = visit::DateTimeText(t);
  text.push_back('\0');
  return text.substr(0, 20);
}

void RegisterNode(Game& g) {
  store::Store& store = g.store;
  NodeRecord rec;
  rec.active = 1;
  rec.player = store.currentPlayer;
  rec.alias.set(doorkit::ProperName(store.player.alias.str()));
  rec.timeOn.set(NodeTimeText(g.door.clock().Now()));
  WriteNode(store, store.nodeNumber(), rec);
  DiscardNodeMessages(store, store.nodeNumber());
}

void ReleaseNode(store::Store& store) { WriteNode(store, store.nodeNumber(), NodeRecord{}); }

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

PlayerSectorBatch::PlayerSectorBatch(store::Store& store)
    : store_(store), wasHeld_(store.batchPlayerSectors) {
  store_.PollUserSectorChanges();
  store_.batchPlayerSectors = true;
}

PlayerSectorBatch::~PlayerSectorBatch() { store_.batchPlayerSectors = wasHeld_; }

}  // namespace comms
