#pragma once
// One connection, as the server and its call's thread both see it: the server keeps a
// CallControl for each, to stop it, to hang up a login that takes too long and to count
// connections per address.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "host/host_context.h"

namespace host {

inline constexpr const char* kBusyLine = "All nodes are busy. Please call back later.";
inline constexpr const char* kShutdownLine = "The game is shutting down. Your ship is saved.";

class CallControl : public std::enable_shared_from_this<CallControl> {
 public:
  CallControl(int socket, std::string peer, Protocol protocol);
  ~CallControl();
  CallControl(const CallControl&) = delete;
  CallControl& operator=(const CallControl&) = delete;

  int socket() const { return socket_; }
  int stopFd() const { return stopFd_; }
  const std::string& peer() const { return peer_; }
  // The caller's address: the peer's, or the one a trusted proxy named.
  std::string address() const;
  void SetAddress(std::string address);
  Protocol protocol() const { return protocol_; }

  // From any thread: a newcomer took this connection's place before the game.
  void Evict();
  // From any thread: the same account logged in on a newer call, which takes over.
  void TakeOver();
  bool takenOver() const { return takenOver_; }
  // A web connection between requests, which may give its place to a newcomer.
  void SetAwaitingRequest(bool awaiting) { awaiting_ = awaiting; }
  bool awaitingRequest() const { return awaiting_; }

  // From the server's thread: the host is shutting down.
  void Stop();
  bool stopping() const { return stopping_; }
  // A login still running after its deadline is hung up by the server.
  void SetLoginDeadline(std::chrono::steady_clock::time_point deadline);
  // From the call's thread, once the caller is through: false when the server has
  // already hung up on the login.
  bool EndLogin();
  // From the server's thread: hangs up a login past its deadline; false when there
  // is none (any more).
  bool ExpireIfOverdue(std::chrono::steady_clock::time_point now);
  bool inLogin() const { return loginDeadline_.load() != 0; }

  std::atomic<bool> finished{false};

 private:
  void Wake();

  int socket_;
  int stopFd_;
  std::string peer_;
  Protocol protocol_;
  mutable std::mutex addressMutex_;
  std::string address_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> takenOver_{false};
  std::atomic<bool> awaiting_{true};
  // Steady clock ticks; 0: no login running; kExpired: hung up by the server.
  std::atomic<std::int64_t> loginDeadline_{0};
  static constexpr std::int64_t kExpired = -1;
};

// What a connection is called in the log.
std::string Who(const CallControl& call);

}  // namespace host
