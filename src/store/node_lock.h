#pragma once
// A running node holds its node's lock file (NODE<n>.LCK in the game directory) for as
// long as it runs, so a presence record whose node holds no lock is known to be stale,
// even after a kill or a power loss.
#include <memory>
#include <optional>
#include <string>

#include "store/data_file.h"

namespace store {

std::string NodeLockPath(const std::string& directory, int node);

class NodeLock {
 public:
  // Takes node `node`'s lock without waiting; nullopt when a running process holds it.
  // Failing to create the lock file is fatal (doorkit::FatalFileError naming it).
  static std::optional<NodeLock> Acquire(const std::string& directory, int node);
  // The same for any lock file of the game directory `directory`.
  static std::optional<NodeLock> AcquireFile(const std::string& directory, const std::string& path);
  NodeLock(NodeLock&& other) noexcept = default;
  NodeLock& operator=(NodeLock&&) = delete;
  NodeLock(const NodeLock&) = delete;
  // Closing the file lets go of the lock.
  ~NodeLock() = default;

 private:
  explicit NodeLock(std::unique_ptr<DataFile> file) : file_(std::move(file)) {}
  std::unique_ptr<DataFile> file_;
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
