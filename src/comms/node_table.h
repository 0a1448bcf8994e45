#pragma once
// Who plays on which node (NODES.VTL) and one-line messages between nodes
// (NODEMSG<n>.VTL).
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "store/records.h"

namespace visit {
struct Game;
}
namespace doorkit {
struct DateTime;
}
namespace store {
class Store;
}

namespace comms {

struct NodeRecord {
  static constexpr std::size_t kEncodedSize = 80;
  std::uint8_t active = 0;
  std::int16_t player = 0;
  store::PascalString<35> alias;
  store::PascalString<20> timeOn;
  std::array<std::uint8_t, 20> reserved{};
  void Decode(std::span<const std::uint8_t, kEncodedSize> in);
  void Encode(std::span<std::uint8_t, kEncodedSize> out) const;
};

void ReadNode(store::Store& store, int n, NodeRecord& rec);
void WriteNode(store::Store& store, int n, const NodeRecord& rec);
// This node's record names the current player; stale messages are deleted.
void RegisterNode(visit::Game& g);
// This node's record becomes empty.
void ReleaseNode(store::Store& store);
// Appends one line to NODEMSG<node>.VTL (created when missing); the line is cut at 255
// characters.
void SendNodeMessage(store::Store& store, int node, const std::string& text);
// True while messages for `node` wait (also a batch left half shown by a crash).
bool HasNodeMessages(store::Store& store, int node);
// Shows and removes every waiting message for `node`. The file is first renamed to a
// name only this node uses, so a line another node appends meanwhile is never lost: it
// lands in a new NODEMSG<node>.VTL and is shown at the next poll.
void ShowNodeMessages(visit::Game& g, int node);

// "05 Mar 94  14:07:09" and a character 0: the logon time of the node table and the
// date of a message.
std::string NodeTimeText(const doorkit::DateTime& t);

// Records of nodes 1..8 (index 0 unused), read once for a loop over the players.
using NodeTable = std::array<NodeRecord, store::kMaxNodes + 1>;
NodeTable ReadNodeTable(store::Store& store);
// Sends `text` to every node whose record names `player`; a player on two nodes gets it
// on both.
void SendToPlayer(store::Store& store, const NodeTable& nodes, int player,
                  const std::string& text);

}  // namespace comms
