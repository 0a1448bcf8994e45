/*
 * Hands out node numbers under one mutex, joining this host's own claims with the running doors
 * found in the game directory.
 */
#include "host/node_table.h"

#include "store/node_lock.h"

namespace host {

// Reads held_, so the caller must hold mutex_.
bool NodeTable::Free(int node) const {
  return held_.count(node) == 0 && !store::NodeIsRunning(directory_, node);
}

std::optional<int> NodeTable::Claim(int maxNodes) {
  const std::lock_guard<std::mutex> guard(mutex_);
  for (int node = 1; node <= maxNodes; ++node) {
    if (!Free(node)) continue;
    held_.insert(node);
    return node;
  }
  return std::nullopt;
}

void NodeTable::Release(int node) {
  const std::lock_guard<std::mutex> guard(mutex_);
  held_.erase(node);
}

// Reserves nothing: a later Claim may still find all nodes busy.
bool NodeTable::AnyFree(int maxNodes) {
  const std::lock_guard<std::mutex> guard(mutex_);
  for (int node = 1; node <= maxNodes; ++node)
    if (Free(node)) return true;
  return false;
}

}  // namespace host
