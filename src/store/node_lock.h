#pragma once
// A running node holds its node's lock file (NODE<n>.LCK in the game directory) for as
// long as it runs, so a presence record whose node holds no lock is known to be stale,
// even after a kill or a power loss.
#include <optional>
#include <string>

namespace store {

std::string NodeLockPath(const std::string& directory, int node);

// A program that starts a door may take the node's lock first and hand it down on this
// descriptor, so no other process can take the node between the choice and the start.
inline constexpr int kHandedNodeLockFd = 4;

class NodeLock {
 public:
  // Takes node `node`'s lock without waiting (or the one handed down for it); nullopt
  // when a running process holds it.
  // Failing to create the lock file is fatal (doorkit::FatalFileError naming it).
  static std::optional<NodeLock> Acquire(const std::string& directory, int node);
  // The same for any lock file of the game directory `directory`.
  static std::optional<NodeLock> AcquireFile(const std::string& directory, const std::string& path);
  NodeLock(NodeLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  NodeLock& operator=(NodeLock&&) = delete;
  NodeLock(const NodeLock&) = delete;
  ~NodeLock();
  int descriptor() const { return fd_; }

 private:
  explicit NodeLock(int fd) : fd_(fd) {}
  int fd_;
};

// Whether a running process (this one included) holds node `node`'s lock.
bool NodeIsRunning(const std::string& directory, int node);

// The daily run holds MAINT.LCK the same way, so one run at a time works on a directory
// and nothing moves its files away meanwhile.
inline constexpr const char* kDailyRunLockFile = "MAINT.LCK";
std::string DailyRunLockPath(const std::string& directory);
std::optional<NodeLock> AcquireDailyRunLock(const std::string& directory);
bool DailyRunIsRunning(const std::string& directory);

}  // namespace store
