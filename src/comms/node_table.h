#pragma once
// Who plays on which node (NODES.VTL) and one-line messages between nodes
// (NODEMSG<n>.VTL).
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "store/records.h"

struct Game;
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
void RegisterNode(Game& g);
// This node's record becomes empty.
void ReleaseNode(store::Store& store);
void SendNodeMessage(store::Store& store, int node, const std::string& text);
bool HasNodeMessages(store::Store& store, int node);
void ShowNodeMessages(Game& g, int node);

}  // namespace comms
