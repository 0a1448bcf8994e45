/*
 * Reads a game's data files straight from a directory into one Snapshot and works out from it
 * which nodes a player is on. LoadSnapshot passes each file through ReadFile, which opens, reads
 * and closes it, and then decodes the bytes into fixed-size records. The files are read one after
 * another, each under its own lock, so records from different files can date from slightly
 * different moments. NodesPlaying combines the node entries of a loaded snapshot with the current
 * state of the node locks.
 */
#include "admin/snapshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "admin/game_files.h"
#include "doorkit/program_end.h"
#include "store/coding.h"
#include "store/data_file.h"
#include "store/game_text.h"
#include "store/node_lock.h"
#include "store/store_files.h"

namespace admin {
namespace {

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::string path) : path_(std::move(path)) {
    do {
      fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) throw doorkit::FatalFileError(path_, "open", errno);
  }
  // The constructor throws when the open fails, so the descriptor here is always a valid one.
  // Closing it also drops the lock if a read threw before the unlock.
  ~ReadOnlyFile() { ::close(fd_); }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // The whole file, read under a shared lock of all its bytes when one can be had at
  // once or within a moment; otherwise without it: a process stopped inside a
  // transaction must not hold up a look at the game, and its record is as it left it.
  std::vector<std::uint8_t> ReadAll() {
    struct flock lock {};
    lock.l_type = F_RDLCK;
    // Start and length stay zero, which covers the file from its first byte to whatever its end
    // becomes.
    lock.l_whence = SEEK_SET;
    const store::LockWait moment{std::chrono::milliseconds(50), nullptr};
    // A lock held elsewhere returns false, so the attempt can be repeated until the 50 ms are
    // over; other errors throw. The result decides whether there is a lock to release below.
    const bool locked = store::RetryUntilDeadline(&moment, [&] {
      while (::fcntl(fd_, F_OFD_SETLK, &lock) != 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EACCES) return false;
        throw doorkit::FatalFileError(path_, "lock", errno);
      }
      return true;
    });
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    for (;;) {
      // The offset is the number of bytes gathered so far, so a short read simply continues where
      // it stopped, until a read returns 0.
      const ssize_t got = ::pread(fd_, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw doorkit::FatalFileError(path_, "read", errno);
      if (got == 0) break;
      bytes.insert(bytes.end(), buffer, buffer + got);
    }
    lock.l_type = F_UNLCK;
    if (locked) ::fcntl(fd_, F_OFD_SETLK, &lock);
    return bytes;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

std::vector<std::uint8_t> ReadFile(const std::string& directory, const char* name) {
  return ReadOnlyFile(PathIn(directory, name)).ReadAll();
}

template <typename Record>
std::vector<Record> DecodeAll(const std::vector<std::uint8_t>& bytes, std::size_t count) {
  constexpr std::size_t kSize = Record::kEncodedSize;
  std::vector<Record> records(count);
  // A record is decoded when all its bytes are there. With records of 100 bytes and a file of 250,
  // records 0 and 1 are decoded and the rest keep their default values, so the result has `count`
  // elements even for a short file.
  for (std::size_t n = 0; n < count && (n + 1) * kSize <= bytes.size(); ++n)
    records[n].Decode(std::span<const std::uint8_t, kSize>(bytes.data() + n * kSize, kSize));
  return records;
}

}  // namespace

Snapshot LoadSnapshot(const std::string& directory) {
  using namespace store;
  Snapshot s;
  s.directory = directory;
  s.sectors = DecodeAll<SectorRecord>(ReadFile(directory, "SECTORS.VTL"), kSectorRecords);
  s.players = DecodeAll<PlayerRecord>(ReadFile(directory, "USERS.VTL"), kPlayerRecords);
  const std::vector<std::uint8_t> usersec = ReadFile(directory, "USERSEC.VTL");
  // Two bytes per player: a file of 5 bytes fills entries 0 and 1, and the odd byte is ignored.
  for (std::size_t i = 0; i < s.playerSectors.size() && 2 * i + 2 <= usersec.size(); ++i)
    s.playerSectors[i] = static_cast<std::int16_t>(DecodeFixed16(usersec.data() + 2 * i));
  s.colonies = DecodeAll<ColonyRecord>(ReadFile(directory, "COLONY.VTL"), kSectorRecords);
  s.colonyValues =
      DecodeAll<ColonyValueRecord>(ReadFile(directory, "COLVAL.VTL"), kSectorRecords);
  s.drones = DecodeAll<DroneRecord>(ReadFile(directory, "DRONE.VTL"), kSectorRecords);
  const std::vector<std::uint8_t> news = ReadFile(directory, "USERNEWS.VTL");
  // This file has no fixed record count, so its size gives it; an incomplete last record is
  // dropped.
  s.playerNews = DecodeAll<PlayerNewsRecord>(news, news.size() / PlayerNewsRecord::kEncodedSize);
  const std::vector<std::uint8_t> nodes = ReadFile(directory, "NODES.VTL");
  // The record's position is the node number, which NodesPlaying relies on when it indexes from 1.
  for (std::size_t n = 0; n < s.nodes.size() && (n + 1) * kNodeRecordSize <= nodes.size(); ++n) {
    std::span<const std::uint8_t> rec(nodes.data() + n * kNodeRecordSize, kNodeRecordSize);
    NodeEntry& entry = s.nodes[n];
    entry.active = GetByte(rec, 0) == 1;
    entry.player = GetShort(rec, 1);
    PascalString<35> alias;
    GetBytes(rec, 3, alias.raw);
    entry.alias = alias.str();
    PascalString<20> timeOn;
    GetBytes(rec, 39, timeOn.raw);
    entry.timeOn = timeOn.str();
    while (!entry.timeOn.empty() && entry.timeOn.back() == '\0') entry.timeOn.pop_back();
    // Set when the whole record is zero bytes, which the decoded fields alone would not show.
    entry.zero = true;
    for (std::uint8_t byte : rec) entry.zero = entry.zero && byte == 0;
  }
  return s;
}

std::vector<std::string> ReadNewsLines(const std::string& directory) {
  auto lines = store::ReadTextLines(PathIn(directory, "NEWS.VTL"));
  return lines ? *lines : std::vector<std::string>{};
}

NodeRun NodeRunState(const std::string& directory, int node) {
  if (store::NodeIsRunning(directory, node)) return NodeRun::kRunning;
  // Without a lock file, "not running" proves nothing, so the answer is kCannotTell rather than
  // kStopped.
  if (::access(store::NodeLockPath(directory, node).c_str(), F_OK) != 0) return NodeRun::kCannotTell;
  return NodeRun::kStopped;
}

std::vector<int> NodesPlaying(const Snapshot& snapshot, int player) {
  std::vector<int> nodes;
  for (int n = 1; n <= store::kMaxNodes; ++n) {
    const NodeEntry& entry = snapshot.nodes[std::size_t(n)];
    // The record is compared first, so locks are looked at just for matching nodes. A node whose
    // state can't be told still counts as playing.
    if (entry.active && entry.player == player &&
        NodeRunState(snapshot.directory, n) != NodeRun::kStopped)
      nodes.push_back(n);
  }
  return nodes;
}

}  // namespace admin
