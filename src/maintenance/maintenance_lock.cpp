/*
 * Takes the run's lock without waiting and ties it to a file descriptor: Acquire hands the open
 * descriptor to the object it returns, and closing it in the destructor releases the lock.
 */
#include "maintenance/maintenance_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "doorkit/program_end.h"

namespace maintenance {

std::optional<MaintenanceLock> MaintenanceLock::Acquire(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) throw doorkit::FatalFileError(path, "create", errno);
  // An open-file-description lock: a second run in this very process is refused too.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  int result;
  do {
    result = ::fcntl(fd, F_OFD_SETLK, &lock);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return MaintenanceLock(fd);
  // Saved first, as close() may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (error == EAGAIN || error == EACCES) return std::nullopt;
  throw doorkit::FatalFileError(path, "lock", error);
}

MaintenanceLock::~MaintenanceLock() {
  // A moved-from lock holds -1 and closes nothing.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace maintenance
