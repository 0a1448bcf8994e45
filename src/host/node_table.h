#pragma once
// The host's nodes. A node is claimed by taking its node lock, the same lock a running
// door holds, so no other host, helper or door can take it between the choice and the
// door's start; the lock is handed down to the door. A node whose lock is taken
// (another process won the race) is skipped for the next.
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "store/node_lock.h"

namespace host {

class NodeTable;

// A node held for one caller: released when it goes.
class ClaimedNode {
 public:
  ClaimedNode(NodeTable& nodes, int node, store::NodeLock lock) : nodes_(&nodes), node_(node), lock_(std::move(lock)) {}
  ~ClaimedNode();
  ClaimedNode(ClaimedNode&& other) noexcept : nodes_(other.nodes_), node_(other.node_), lock_(std::move(other.lock_)) {
    other.nodes_ = nullptr;
  }
  ClaimedNode(const ClaimedNode&) = delete;
  ClaimedNode& operator=(const ClaimedNode&) = delete;
  ClaimedNode& operator=(ClaimedNode&&) = delete;

  int node() const { return node_; }
  int lockDescriptor() const { return lock_.descriptor(); }

 private:
  NodeTable* nodes_;
  int node_;
  store::NodeLock lock_;
};

class NodeTable {
 public:
  explicit NodeTable(std::string gameDirectory) : directory_(std::move(gameDirectory)) {}

  // The lowest free node of 1..maxNodes, its lock now held; nullopt when all are busy.
  std::optional<ClaimedNode> Claim(int maxNodes);
  bool AnyFree(int maxNodes);

 private:
  friend class ClaimedNode;
  void Release(int node);
  std::optional<ClaimedNode> TryNode(int node);

  std::string directory_;
  std::mutex mutex_;
  std::set<int> held_;
};

}  // namespace host
