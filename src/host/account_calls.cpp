/*
 * Keeps one entry per account key under a single mutex, with a weak pointer that does not keep the
 * call alive. Register claims a key, SetNode records where its call plays and Unregister drops it.
 * The last two wake the threads blocked in WaitFree and NodeOf, which then look at the entry
 * again.
 */
#include "host/account_calls.h"

namespace host {

std::optional<AccountCalls::Holder> AccountCalls::Register(const std::string& key,
                                                           const std::shared_ptr<CallControl>& call) {
  const std::lock_guard<std::mutex> guard(mutex_);
  const auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (std::shared_ptr<CallControl> holder = it->second.call.lock(); holder != nullptr && holder != call)
      return Holder{holder, it->second.node};
  }
  // Also reached when the earlier holder has expired or is `call` itself; the node then starts
  // again at 0.
  entries_[key] = Entry{call, 0};
  return std::nullopt;
}

void AccountCalls::SetNode(const std::string& key, const CallControl& call, int node) {
  {
    const std::lock_guard<std::mutex> guard(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end() || it->second.call.lock().get() != &call) return;
    it->second.node = node;
  }
  changed_.notify_all();
}

void AccountCalls::Unregister(const std::string& key, const CallControl& call) {
  {
    const std::lock_guard<std::mutex> guard(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end()) return;
    const std::shared_ptr<CallControl> holder = it->second.call.lock();
    // The key may have passed to another live call, whose entry must survive this one's end.
    if (holder != nullptr && holder.get() != &call) return;
    entries_.erase(it);
  }
  changed_.notify_all();
}

bool AccountCalls::WaitFree(const std::string& key, std::chrono::steady_clock::time_point deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_until(lock, deadline, [&] {
    const auto it = entries_.find(key);
    // An expired call counts as gone, but expiry notifies nobody, so it is noticed at the next
    // wake-up or at the deadline.
    return it == entries_.end() || it->second.call.expired();
  });
}

int AccountCalls::NodeOf(const std::string& key, std::chrono::steady_clock::time_point deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  int node = 0;
  changed_.wait_until(lock, deadline, [&] {
    const auto it = entries_.find(key);
    node = it == entries_.end() ? 0 : it->second.node;
    return it == entries_.end() || node != 0;
  });
  return node;
}

}  // namespace host
