#include "store/node_lock.h"

#include "doorkit/program_end.h"

namespace store {

std::string NodeLockPath(const std::string& directory, int node) {
  return directory + "/NODE" + std::to_string(node) + ".LCK";
}

std::optional<NodeLock> NodeLock::Acquire(const std::string& directory, int node) {
  const std::string path = NodeLockPath(directory, node);
  auto file = std::make_unique<DataFile>(path, "");
  file->OpenOrMake();
  if (!file->TryLock(0, 1)) return std::nullopt;
  return NodeLock(std::move(file));
}

bool NodeIsRunning(const std::string& directory, int node) {
  DataFile file(NodeLockPath(directory, node), "");
  try {
    if (!file.OpenForReading()) return false;
    return file.LockedElsewhere(0, 1);
  } catch (const doorkit::FatalFileError&) {
    return false;  // a lock file nobody may read tells nothing
  }
}

}  // namespace store
