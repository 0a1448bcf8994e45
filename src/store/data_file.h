#pragma once
// The store's one door to the operating system: data files held open for the visit,
// read and written at explicit offsets, and the empty marker files between nodes.
// Every failure throws doorkit::FatalFileError naming the file.
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>

namespace store {

// What every caller is told when a lock stays taken past its deadline: some other process
// holds it (stopped, or stuck). Whatever was being changed is left as it was.
inline constexpr const char* kFilesBusyText = "The game's files are busy. Please try again.";

class FilesBusy : public std::runtime_error {
 public:
  explicit FilesBusy(const std::string& path) : std::runtime_error(kFilesBusyText), path_(path) {}
  // The file whose lock could not be had.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// How long a lock is tried for, and what happens between tries: a door watches its
// caller's line and time there. Without a pause the process simply sleeps.
struct LockWait {
  std::chrono::milliseconds limit{5000};
  std::function<void(int milliseconds)> pause;
};

class DataFile {
 public:
  // `path` is what is opened and what errors name; a new file is built under
  // `pendingPath` and appears under `path` only once it is complete.
  DataFile(std::string path, std::string pendingPath);
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // Opens an existing file for reading and writing. False when it does not exist;
  // any other failure is fatal.
  bool Open();
  // Opens an existing file for reading only (for a look from outside the game); false
  // when it does not exist.
  bool OpenForReading();
  // Opens the file, made empty first when it does not exist (a lock file).
  void OpenOrMake();
  // Builds a new file under the pending name from `contents` and keeps it open, so
  // the caller can go on filling it. Until Commit, a crash or a fatal error leaves no
  // half-made file under the real name: the next start simply creates it again.
  void Create(std::span<const std::uint8_t> contents);
  // Gives the new file its real name. If another node created the file meanwhile,
  // ours is dropped and theirs opened instead; returns true in that case.
  bool Commit();
  // Gives the new file its real name in one step, replacing the file there: once its
  // bytes are on disk, so a kill or a power loss leaves either the old file or the new.
  void CommitReplacing();
  // Opens the file under its name again when another process replaced it meanwhile;
  // true when it did.
  bool ReopenIfReplaced();
  // Closing never fails loudly: every write has already gone out with pwrite.
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // For handing the open file (and an OFD lock on it) to a child process.
  int descriptor() const { return fd_; }

  std::uint64_t Size();
  // The open file's inode number (a file replaced under its name has another one).
  std::uint64_t Identity();
  // Fatal unless the file holds at least `bytes` bytes (a truncated or hand-cut file).
  void RequireSize(std::uint64_t bytes);
  // Reads exactly out.size() bytes at `offset`; a read past the end is fatal.
  void Read(std::uint64_t offset, std::span<std::uint8_t> out);
  void Write(std::uint64_t offset, std::span<const std::uint8_t> in);
  // The file's first `length` bytes mapped shared, the file grown to that size first: a
  // store into them is in the page cache at once, as a write puts it there, without a
  // system call, and a killed process's stores stay. Empty when the file system cannot
  // map files. A longer mapping replaces a shorter one; Close ends it.
  std::span<std::uint8_t> MapShared(std::uint64_t length);
  // The mapped bytes reach the disk (for power loss, as SyncData).
  void SyncMapped();

  const std::string& path() const { return path_; }

  // Write locks on a byte range: no other open of the file (in this process or another)
  // can lock the same bytes meanwhile. Lock retries until the wait's limit, then throws
  // FilesBusy (five seconds of sleeping between tries without a wait set); TryLock does
  // not wait.
  void SetLockWait(const LockWait* wait) { wait_ = wait; }
  void Lock(std::uint64_t offset, std::uint64_t length);
  bool TryLock(std::uint64_t offset, std::uint64_t length);
  // A read lock: many can hold one at once, none beside a write lock.
  bool TryLockShared(std::uint64_t offset, std::uint64_t length);
  // Whether another open of the file holds a lock on any of the bytes.
  bool LockedElsewhere(std::uint64_t offset, std::uint64_t length);
  void Unlock(std::uint64_t offset, std::uint64_t length);
  // The data written so far reaches the disk (for power loss; a kill loses nothing).
  void SyncData();

  // Lock and Unlock around a scope. Held for microseconds, never across a wait for a
  // caller.
  class RangeLock {
   public:
    RangeLock(DataFile& file, std::uint64_t offset, std::uint64_t length);
    ~RangeLock();
    RangeLock(const RangeLock&) = delete;
    RangeLock& operator=(const RangeLock&) = delete;

   private:
    DataFile& file_;
    std::uint64_t offset_;
    std::uint64_t length_;
  };

 private:
  bool OpenWith(int flags);
  bool TrySetLock(short type, std::uint64_t offset, std::uint64_t length);
  [[noreturn]] void Fail(const std::string& operation, int error) const;

  std::string path_;
  std::string pendingPath_;
  int fd_ = -1;
  std::uint64_t identity_ = 0;  // 0 until asked for
  std::uint8_t* map_ = nullptr;
  std::uint64_t mapLength_ = 0;
  const LockWait* wait_ = nullptr;
};

// Retries `attempt` (true once its lock is held) until wait's limit, pausing between
// tries; false at the deadline. With no wait it returns false at once after the first try.
bool RetryUntilDeadline(const LockWait* wait, const std::function<bool()>& attempt);

// `name` in the game directory `directory` ("." or "" for the current one).
std::string FileIn(const std::string& directory, const std::string& name);

// Creates `path` holding `contents`, whole or not at all, and never over a file of that
// name (false then). The file is written unnamed and given its name in one step, so a
// kill at any moment leaves nothing behind; where the file system cannot do that, it is
// written as `pending` and linked, and a `pending` an earlier kill left is removed first.
bool PublishNewFile(const std::string& path, const std::string& pending,
                    std::span<const std::uint8_t> contents);

// Creates an empty marker file; with `empty` an existing one is emptied, otherwise it is
// left as it is.
void TouchMarker(const std::string& path, bool empty);
// Deletes the marker; false when there was none.
bool TakeMarker(const std::string& path);

}  // namespace store
