#pragma once
// One call per account: which account plays through which of this host's calls, so a
// second login of the same account is offered to end the first instead of playing the
// same ship twice. Safe from every thread.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace host {

class CallControl;

class AccountCalls {
 public:
  struct Holder {
    std::shared_ptr<CallControl> call;
    int node = 0;  // 0 while its node is being chosen
  };
  // Registers `call` for the account `key`; when another live call holds it, that one
  // is returned and nothing changes.
  std::optional<Holder> Register(const std::string& key, const std::shared_ptr<CallControl>& call);
  void SetNode(const std::string& key, const CallControl& call, int node);
  void Unregister(const std::string& key, const CallControl& call);
  // Waits until no call holds `key`; false at the deadline.
  bool WaitFree(const std::string& key, std::chrono::steady_clock::time_point deadline);
  // The node of the call holding `key` once it has one, waiting until the deadline.
  int NodeOf(const std::string& key, std::chrono::steady_clock::time_point deadline);

 private:
  struct Entry {
    std::weak_ptr<CallControl> call;
    int node = 0;
  };
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Entry> entries_;
};

// Registers a call for its account for as long as it lives.
class AccountCallHold {
 public:
  AccountCallHold(AccountCalls& calls, std::string key, const CallControl& call)
      : calls_(calls), key_(std::move(key)), call_(call) {}
  ~AccountCallHold() { calls_.Unregister(key_, call_); }
  AccountCallHold(const AccountCallHold&) = delete;
  AccountCallHold& operator=(const AccountCallHold&) = delete;

 private:
  AccountCalls& calls_;
  std::string key_;
  const CallControl& call_;
};

}  // namespace host
