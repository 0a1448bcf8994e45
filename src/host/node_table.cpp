/*
 * Hands out nodes under two guards: held_ keeps this table's callers apart, and the node lock
 * keeps other processes out. Claim records a node only once its lock is taken, and the
 * ClaimedNode's end removes it again.
 */
#include "host/node_table.h"

#include "doorkit/program_end.h"

namespace host {

ClaimedNode::~ClaimedNode() {
  // A moved-from claim has a null nodes_, so a node is released once. Release takes mutex_, so a
  // live claim must not end while that is held.
  if (nodes_ != nullptr) nodes_->Release(node_);
}

std::optional<ClaimedNode> NodeTable::TryNode(int node) {
  try {
    std::optional<store::NodeLock> lock = store::NodeLock::Acquire(directory_, node);
    if (!lock) return std::nullopt;
    return std::optional<ClaimedNode>(std::in_place, *this, node, std::move(*lock));
  } catch (const doorkit::FatalFileError&) {
    return std::nullopt;  // a lock file the host may not create: no node of the host's
  }
}

std::optional<ClaimedNode> NodeTable::Claim(int maxNodes) {
  const std::lock_guard<std::mutex> guard(mutex_);
  for (int node = 1; node <= maxNodes; ++node) {
    if (held_.count(node) != 0) continue;
    std::optional<ClaimedNode> claimed = TryNode(node);
    if (!claimed) continue;
    held_.insert(node);
    return claimed;
  }
  return std::nullopt;
}

void NodeTable::Release(int node) {
  const std::lock_guard<std::mutex> guard(mutex_);
  held_.erase(node);
}

bool NodeTable::AnyFree(int maxNodes) {
  const std::lock_guard<std::mutex> guard(mutex_);
  for (int node = 1; node <= maxNodes; ++node)
    if (held_.count(node) == 0 && !store::NodeIsRunning(directory_, node)) return true;
  return false;
}

}  // namespace host
