/*
 * Guards one map from node to connection kind: Add fills a node's slot, and the Entry it returns
 * empties it when destroyed.
 */
#include "host/online_callers.h"

namespace host {

OnlineCallers::Entry OnlineCallers::Add(int node, std::string kind) {
  const std::lock_guard<std::mutex> guard(mutex_);
  kinds_[node] = std::move(kind);
  return Entry(*this, node);
}

std::map<int, std::string> OnlineCallers::Kinds() const {
  const std::lock_guard<std::mutex> guard(mutex_);
  return kinds_;
}

void OnlineCallers::Remove(int node) {
  const std::lock_guard<std::mutex> guard(mutex_);
  kinds_.erase(node);
}

}  // namespace host
