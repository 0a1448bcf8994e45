#pragma once
// The store's one door to the operating system: data files held open for the visit,
// read and written at explicit offsets, and the empty marker files between nodes.
// Every failure throws doorkit::FatalFileError naming the file.
#include <cstdint>
#include <span>
#include <string>

namespace store {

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

  std::uint64_t Size();
  // Fatal unless the file holds at least `bytes` bytes (a truncated or hand-cut file).
  void RequireSize(std::uint64_t bytes);
  // Reads exactly out.size() bytes at `offset`; a read past the end is fatal.
  void Read(std::uint64_t offset, std::span<std::uint8_t> out);
  void Write(std::uint64_t offset, std::span<const std::uint8_t> in);

  const std::string& path() const { return path_; }

  // While held, no other open of the file (in this process or another) can lock the
  // same bytes: an open-file-description lock, taken blocking. Held for microseconds,
  // never across a wait for a caller.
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
  void SetLock(short type, std::uint64_t offset, std::uint64_t length);
  [[noreturn]] void Fail(const std::string& operation, int error) const;

  std::string path_;
  std::string pendingPath_;
  int fd_ = -1;
};

// Creates an empty marker file; with `empty` an existing one is emptied, otherwise it is
// left as it is.
void TouchMarker(const std::string& path, bool empty);
// Deletes the marker; false when there was none.
bool TakeMarker(const std::string& path);

}  // namespace store
