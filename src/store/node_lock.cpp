#include "store/node_lock.h"

#include "doorkit/program_end.h"
#include "store/file_owner.h"

namespace store {

std::string NodeLockPath(const std::string& directory, int node) {
  return directory + "/NODE" + std::to_string(node) + ".LCK";
}

std::optional<NodeLock> NodeLock::Acquire(const std::string& directory, int node) {
  return AcquireFile(directory, NodeLockPath(directory, node));
}

std::optional<NodeLock> NodeLock::AcquireFile(const std::string& directory, const std::string& path) {
  auto file = std::make_unique<DataFile>(path, "");
  file->OpenOrMake();
  GiveToDirectoryOwner(directory, path);
  if (!file->TryLock(0, 1)) return std::nullopt;
  return NodeLock(std::move(file));
}

namespace {
bool LockFileIsHeld(const std::string& path) {
  DataFile file(path, "");
  try {
    if (!file.OpenForReading()) return false;
    return file.LockedElsewhere(0, 1);
  } catch (const doorkit::FatalFileError&) {
    return false;  // a lock file nobody may read tells nothing
  }
}
}  // namespace

bool NodeIsRunning(const std::string& directory, int node) {
  return LockFileIsHeld(NodeLockPath(directory, node));
}

std::string DailyRunLockPath(const std::string& directory) {
  return directory + "/" + kDailyRunLockFile;
}

std::optional<NodeLock> AcquireDailyRunLock(const std::string& directory) {
  return NodeLock::AcquireFile(directory, DailyRunLockPath(directory));
}

bool DailyRunIsRunning(const std::string& directory) {
  return LockFileIsHeld(DailyRunLockPath(directory));
}

}  // namespace store
