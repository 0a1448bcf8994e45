#pragma once
// The host's nodes: a node is free when no child of this host holds it and no running
// door does (a door started by a BBS on the same game directory counts too).
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace host {

class NodeTable {
 public:
  explicit NodeTable(std::string gameDirectory) : directory_(std::move(gameDirectory)) {}

  // The lowest free node of 1..maxNodes, now held for the caller; nullopt when all
  // are busy.
  std::optional<int> Claim(int maxNodes);
  void Release(int node);
  bool AnyFree(int maxNodes);

 private:
  bool Free(int node) const;

  std::string directory_;
  std::mutex mutex_;
  std::set<int> held_;
};

}  // namespace host
