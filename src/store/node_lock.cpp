#include "store/node_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "doorkit/program_end.h"
#include "store/file_owner.h"

namespace store {
namespace {

struct flock WholeFile(short type) {
  // Zeroing matters: the F_OFD_ commands require l_pid to be 0.
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  // The range is byte 0 alone, which can be locked even in an empty file. Acquire and
  // NodeIsRunning must use the same range to conflict.
  lock.l_len = 1;
  return lock;
}

int OpenLockFile(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The lock handed down by whoever started this program, when that descriptor was
// inherited (every descriptor this program opens is close-on-exec, and the handed one
// is made so once taken), is this node's lock file and holds its lock; -1 otherwise.
int HandedDownLock(const std::string& path) {
  const int flags = ::fcntl(kHandedNodeLockFd, F_GETFD);
  if (flags < 0 || (flags & FD_CLOEXEC) != 0) return -1;
  struct stat handed {};
  struct stat named {};
  if (::fstat(kHandedNodeLockFd, &handed) != 0 || ::stat(path.c_str(), &named) != 0 ||
      handed.st_dev != named.st_dev || handed.st_ino != named.st_ino)
    return -1;
  // Taking a lock this description already holds succeeds; another holder's fails.
  struct flock lock = WholeFile(F_WRLCK);
  if (::fcntl(kHandedNodeLockFd, F_OFD_SETLK, &lock) != 0) return -1;
  ::fcntl(kHandedNodeLockFd, F_SETFD, FD_CLOEXEC);
  return kHandedNodeLockFd;
}

}  // namespace

std::string NodeLockPath(const std::string& directory, int node) {
  return directory + "/NODE" + std::to_string(node) + ".LCK";
}

std::optional<NodeLock> NodeLock::Acquire(const std::string& directory, int node) {
  const std::string path = NodeLockPath(directory, node);
  if (const int handed = HandedDownLock(path); handed >= 0) return NodeLock(handed);
  return AcquireFile(directory, path);
}

std::optional<NodeLock> NodeLock::AcquireFile(const std::string& directory, const std::string& path) {
  const int fd = OpenLockFile(path, O_RDWR | O_CREAT);
  if (fd < 0) throw doorkit::FatalFileError(path, "create", errno);
  GiveToDirectoryOwner(directory, path);
  struct flock lock = WholeFile(F_WRLCK);
  while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    ::close(fd);
    if (error == EAGAIN || error == EACCES) return std::nullopt;
    throw doorkit::FatalFileError(path, "lock", error);
  }
  return NodeLock(fd);
}

NodeLock::~NodeLock() {
  // Closing the last descriptor of the description releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

namespace {
bool LockFileIsHeld(const std::string& path) {
  const int fd = OpenLockFile(path, O_RDONLY);
  if (fd < 0) return false;
  struct flock lock = WholeFile(F_WRLCK);
  const bool held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
  ::close(fd);
  return held;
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
