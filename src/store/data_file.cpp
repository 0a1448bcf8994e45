/*
 * Wraps one descriptor, plus an optional shared mapping of it, behind reads, writes and byte-range
 * locks at explicit offsets; failed system calls become errors naming the path. A new file is
 * started by Create under the pending name, can be filled further through Write, and takes its
 * real name through Commit or CommitReplacing. Every open goes through Close first, so descriptor,
 * mapping and cached identity change together. The free functions near the end need no DataFile:
 * they publish a finished file in one step or set and take markers.
 */
#include "store/data_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <utility>

#include "doorkit/program_end.h"
#include "store/file_owner.h"

namespace store {
namespace {
constexpr mode_t kFileMode = 0666;  // narrowed by the umask

[[noreturn]] void FailOn(const std::string& path, const std::string& operation, int error) {
  throw doorkit::FatalFileError(path, operation, error);
}

int OpenOrFail(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, kFileMode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) FailOn(path, flags & O_CREAT ? "create" : "open", errno);
  return fd;
}
}  // namespace

DataFile::DataFile(std::string path, std::string pendingPath)
    : path_(std::move(path)), pendingPath_(std::move(pendingPath)) {}

DataFile::~DataFile() { Close(); }

void DataFile::Fail(const std::string& operation, int error) const {
  FailOn(path_, operation, error);
}

// Closes first, so a false return leaves the object closed even if it held a file before.
bool DataFile::OpenWith(int flags) {
  Close();
  int fd;
  do {
    fd = ::open(path_.c_str(), flags | O_CLOEXEC, kFileMode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Only a missing file is created; anything else (no permission, a directory)
    // must not be overwritten.
    if (errno == ENOENT) return false;
    Fail((flags & O_CREAT) != 0 ? "create" : "open", errno);
  }
  fd_ = fd;
  return true;
}

bool DataFile::Open() { return OpenWith(O_RDWR); }

bool DataFile::OpenForReading() { return OpenWith(O_RDONLY); }

void DataFile::OpenOrMake() {
  // With O_CREAT a missing file is no reason for ENOENT; a missing directory in the path is, so
  // false is fatal here.
  if (!OpenWith(O_RDWR | O_CREAT)) Fail("create", ENOENT);
  GiveToDirectoryOwner(path_);
}

// O_TRUNC discards whatever an interrupted build left under the pending name. The descriptor
// follows the file, not its name, so it stays valid after the later link or rename.
void DataFile::Create(std::span<const std::uint8_t> contents) {
  Close();
  fd_ = OpenOrFail(pendingPath_, O_RDWR | O_CREAT | O_TRUNC);
  GiveToDirectoryOwner(pendingPath_);
  Write(0, contents);
}

bool DataFile::Commit() {
  // link() never replaces an existing file, unlike rename(): a node that already holds
  // the other node's file open keeps writing to the file everyone uses.
  bool adopted = false;
  if (::link(pendingPath_.c_str(), path_.c_str()) != 0) {
    if (errno != EEXIST) Fail("create", errno);
    adopted = true;
  }
  // Only the pending name goes. After a successful link the file lives on under path_; after
  // EEXIST our copy loses its name here, and Open then closes our descriptor to it.
  if (::unlink(pendingPath_.c_str()) != 0) FailOn(pendingPath_, "erase", errno);
  if (adopted && !Open()) Fail("open", ENOENT);
  return adopted;
}

void DataFile::CommitReplacing() {
  if (fd_ < 0) Fail("create", EBADF);
  // Must come before the rename: otherwise the new name could reach the disk ahead of the bytes it
  // stands for.
  if (::fsync(fd_) != 0) FailOn(pendingPath_, "write", errno);
  if (::rename(pendingPath_.c_str(), path_.c_str()) != 0) Fail("replace", errno);
}

// Compares the file now under the name with the one held open. On true, the old mapping and cached
// identity are gone, so spans from MapShared must be fetched again.
bool DataFile::ReopenIfReplaced() {
  if (fd_ < 0) return false;
  struct stat named {};
  struct stat held {};
  if (::fstat(fd_, &held) != 0) Fail("status of", errno);
  if (::stat(path_.c_str(), &named) != 0) {
    if (errno == ENOENT) return false;  // between a delete and a rename: keep ours
    Fail("status of", errno);
  }
  // Inode numbers are unique only within one file system, hence the device check too.
  if (named.st_ino == held.st_ino && named.st_dev == held.st_dev) return false;
  if (!Open()) Fail("open", ENOENT);
  return true;
}

// Resets every field it releases, so calling it again, as the destructor may, does nothing.
void DataFile::Close() {
  if (map_ != nullptr) ::munmap(map_, mapLength_);
  map_ = nullptr;
  mapLength_ = 0;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  identity_ = 0;
}

// Cached until Close, with 0 meaning not yet fetched; it describes the file held open, even if the
// name has since moved to another.
std::uint64_t DataFile::Identity() {
  if (identity_ != 0) return identity_;
  if (fd_ < 0) Fail("status of", EBADF);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) Fail("status of", errno);
  identity_ = static_cast<std::uint64_t>(st.st_ino);
  return identity_;
}

std::uint64_t DataFile::Size() {
  if (fd_ < 0) Fail("size of", EBADF);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) Fail("size of", errno);
  return static_cast<std::uint64_t>(st.st_size);
}

void DataFile::RequireSize(std::uint64_t bytes) {
  if (Size() < bytes) Fail("open (file too short)", 0);
}

// pread may deliver less than asked, so the loop continues behind what arrived: 100 bytes wanted
// at offset 40 with 60 received leaves 40 to read at offset 100.
void DataFile::Read(std::uint64_t offset, std::span<std::uint8_t> out) {
  if (fd_ < 0) Fail("read", EBADF);
  std::size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::pread(fd_, out.data() + done, out.size() - done,
                        static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("read", errno);
    if (n == 0) Fail("read (file too short)", 0);
    done += static_cast<std::size_t>(n);
  }
}

void DataFile::Write(std::uint64_t offset, std::span<const std::uint8_t> in) {
  if (fd_ < 0) Fail("write", EBADF);
  std::size_t done = 0;
  while (done < in.size()) {
    ssize_t n = ::pwrite(fd_, in.data() + done, in.size() - done,
                         static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("write", errno);
    // A write that makes no progress is reported as a full disk, since retrying it could loop
    // forever.
    if (n == 0) Fail("write", ENOSPC);
    done += static_cast<std::size_t>(n);
  }
}

std::span<std::uint8_t> DataFile::MapShared(std::uint64_t length) {
  if (fd_ < 0) Fail("map", EBADF);
  // The whole existing mapping is returned, so the span can be longer than asked: with 4096 bytes
  // mapped, a request for 100 yields 4096.
  if (map_ != nullptr && mapLength_ >= length) return {map_, mapLength_};
  // Growing comes before mapping because touching mapped pages that lie wholly past the end of the
  // file raises SIGBUS.
  if (Size() < length) {
    int result;
    do {
      result = ::ftruncate(fd_, static_cast<off_t>(length));
    } while (result != 0 && errno == EINTR);
    if (result != 0) Fail("write", errno);
  }
  void* map = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (map == MAP_FAILED) return {};
  // The old mapping is dropped only once the new one exists, so a failed mmap leaves it usable.
  // After success, spans into the old one are invalid.
  if (map_ != nullptr) ::munmap(map_, mapLength_);
  map_ = static_cast<std::uint8_t*>(map);
  mapLength_ = length;
  return {map_, mapLength_};
}

void DataFile::SyncMapped() {
  if (map_ != nullptr && ::msync(map_, mapLength_, MS_SYNC) != 0) Fail("write", errno);
}

namespace {
// The zeroed struct leaves l_pid at 0, which the F_OFD commands require. A length of 0 means
// through the end of the file, however far it grows.
struct flock Range(short type, std::uint64_t offset, std::uint64_t length) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(offset);
  lock.l_len = static_cast<off_t>(length);
  return lock;
}
}  // namespace

bool DataFile::TryLock(std::uint64_t offset, std::uint64_t length) {
  return TrySetLock(F_WRLCK, offset, length);
}

bool DataFile::TryLockShared(std::uint64_t offset, std::uint64_t length) {
  return TrySetLock(F_RDLCK, offset, length);
}

// False means only that another holder conflicts. OFD locks belong to the open file, so two
// DataFile objects conflict even within one process, while locking again through the same one
// merely converts its own lock.
bool DataFile::TrySetLock(short type, std::uint64_t offset, std::uint64_t length) {
  if (fd_ < 0) Fail("lock", EBADF);
  struct flock lock = Range(type, offset, length);
  while (::fcntl(fd_, F_OFD_SETLK, &lock) != 0) {
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return false;
    Fail("lock", errno);
  }
  return true;
}

void DataFile::Lock(std::uint64_t offset, std::uint64_t length) {
  static const LockWait kUsualWait;
  if (!RetryUntilDeadline(wait_ != nullptr ? wait_ : &kUsualWait,
                          [&] { return TryLock(offset, length); }))
    throw FilesBusy(path_);
}

// Probes with a write lock because that conflicts with read and write locks alike. Nothing is
// acquired: the kernel sets l_type to F_UNLCK if the range is free, and the answer may be outdated
// at once.
bool DataFile::LockedElsewhere(std::uint64_t offset, std::uint64_t length) {
  if (fd_ < 0) Fail("lock", EBADF);
  struct flock lock = Range(F_WRLCK, offset, length);
  while (::fcntl(fd_, F_OFD_GETLK, &lock) != 0)
    if (errno != EINTR) Fail("lock", errno);
  return lock.l_type != F_UNLCK;
}

void DataFile::Unlock(std::uint64_t offset, std::uint64_t length) {
  // Runs from destructors: it never throws, and a closed file holds no lock.
  if (fd_ < 0) return;
  struct flock lock = Range(F_UNLCK, offset, length);
  while (::fcntl(fd_, F_OFD_SETLK, &lock) != 0 && errno == EINTR) {
  }
}

void DataFile::SyncData() {
  if (fd_ >= 0 && ::fdatasync(fd_) != 0) Fail("write", errno);
}

// The first attempt precedes any clock reading, so a free lock costs no wait. Pauses then double
// up to a cap: 1, 2, 4, 8, 16, 32, 50, 50 ms.
bool RetryUntilDeadline(const LockWait* wait, const std::function<bool()>& attempt) {
  if (attempt()) return true;
  if (wait == nullptr) return false;
  const auto deadline = std::chrono::steady_clock::now() + wait->limit;
  int pause = 1;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // The last pause is cut to the time left, so one more attempt still follows it: with 3 ms
    // left, a pause of 8 becomes 3.
    const int ms = static_cast<int>(std::min<long long>(pause, left.count()));
    if (wait->pause) {
      wait->pause(ms);
    } else {
      struct timespec ts {ms / 1000, (ms % 1000) * 1000000L};
      // nanosleep stores the unslept remainder in ts, so a signal does not restart the full pause.
      while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
      }
    }
    if (attempt()) return true;
    pause = std::min(pause * 2, 50);
  }
}

// If Lock throws, the destructor does not run, so no unlock is sent for a range that was never
// locked.
DataFile::RangeLock::RangeLock(DataFile& file, std::uint64_t offset, std::uint64_t length)
    : file_(file), offset_(offset), length_(length) {
  file_.Lock(offset_, length_);
}

DataFile::RangeLock::~RangeLock() { file_.Unlock(offset_, length_); }

namespace {
// On failure it closes fd before throwing, with errno saved first because close may change it; on
// success the caller still has to close fd.
void WriteAll(int fd, const std::string& path, std::span<const std::uint8_t> in) {
  std::size_t done = 0;
  while (done < in.size()) {
    const ssize_t n = ::write(fd, in.data() + done, in.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : ENOSPC;
      ::close(fd);
      FailOn(path, "write", error);
    }
    done += static_cast<std::size_t>(n);
  }
}

// Examples: "a/b" gives "a", "/b" gives "/", and "b" gives ".".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

std::string FileIn(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory == ".") return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

bool PublishNewFile(const std::string& path, const std::string& pending,
                    std::span<const std::uint8_t> contents) {
  int fd;
  do {
    // The unnamed file is made in the target's own folder, since a link cannot cross file systems.
    fd = ::open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kFileMode);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) {
    WriteAll(fd, path, contents);
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    // The file has no name to link from, so its /proc entry serves; AT_SYMLINK_FOLLOW makes linkat
    // link the open file rather than the /proc symlink.
    const int linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
    const int error = errno;
    ::close(fd);
    if (linked == 0) {
      GiveToDirectoryOwner(path);
      return true;
    }
    if (error == EEXIST) return false;
    // These errors lead on to the named method below; others are fatal.
    if (error != ENOENT && error != EPERM && error != EXDEV) FailOn(path, "create", error);
  }
  // No unnamed files here (or no /proc): a named one, linked.
  if (::unlink(pending.c_str()) != 0 && errno != ENOENT) FailOn(pending, "erase", errno);
  // O_EXCL refuses a pending file that another process made since the unlink, instead of writing
  // into it.
  fd = OpenOrFail(pending, O_WRONLY | O_CREAT | O_EXCL);
  WriteAll(fd, pending, contents);
  ::close(fd);
  const int linked = ::link(pending.c_str(), path.c_str());
  const int error = errno;
  // The pending name goes whether or not the link worked; on success the contents remain reachable
  // under path.
  if (::unlink(pending.c_str()) != 0 && errno != ENOENT) FailOn(pending, "erase", errno);
  if (linked == 0) {
    GiveToDirectoryOwner(path);
    return true;
  }
  if (error == EEXIST) return false;
  FailOn(path, "create", error);
}

void TouchMarker(const std::string& path, bool empty) {
  ::close(OpenOrFail(path, O_WRONLY | O_CREAT | (empty ? O_TRUNC : 0)));
  GiveToDirectoryOwner(path);
}

// unlink succeeds for just one of several processes racing for the same marker, so only one of
// them gets true.
bool TakeMarker(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  FailOn(path, "erase", errno);
}

}  // namespace store
