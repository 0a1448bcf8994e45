/*
 * Loads a game directory's record files into one in-memory Snapshot and answers which nodes a
 * player is on. LoadSnapshot passes each wanted file through ReadPart, which applies the tolerance
 * rules around ReadFile, and the raw bytes are then decoded into records. Each file's lock is
 * released before the next file is opened, so the files are read one after another and not under a
 * common lock. NodesPlaying combines the loaded node records with a fresh look at the node locks,
 * so its answer can change while the snapshot stays the same.
 */
#include "store/game_snapshot.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <type_traits>

#include "doorkit/program_end.h"
#include "store/coding.h"
#include "store/data_file.h"
#include "store/game_text.h"
#include "store/node_lock.h"
#include "store/store_files.h"

namespace store {
namespace {

// The file's first `limit` bytes (all there are when it holds fewer), read under a shared
// lock of all its bytes when one can be had at once or within a moment; otherwise without
// it: the record a stopped process holds is as it left it.
std::vector<std::uint8_t> ReadFile(const std::string& directory, const char* name, std::uint64_t limit) {
  DataFile file(FileIn(directory, name), "");
  if (!file.OpenForReading()) throw doorkit::FatalFileError(file.path(), "open", ENOENT);
  const LockWait moment{std::chrono::milliseconds(50), nullptr};
  const bool locked = RetryUntilDeadline(&moment, [&] { return file.TryLockShared(0, 0); });
  // The size is taken after the lock attempt, so under the lock it still holds when the bytes are
  // read.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min(file.Size(), limit)));
  file.Read(0, bytes);
  if (locked) file.Unlock(0, 0);
  return bytes;
}

constexpr std::uint64_t kGrowing = 0;  // a file of no fixed size (the player news)

// One file of the look: nothing when it is not wanted, or when a tolerant look cannot
// read it. A file shorter than `whole` bytes is named as unread.
std::vector<std::uint8_t> ReadPart(const std::string& directory, const SnapshotOptions& options, unsigned part,
                                   const char* name, std::uint64_t whole, Snapshot& s) {
  if ((options.parts & part) == 0) return {};
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadFile(directory, name, whole == kGrowing ? std::numeric_limits<std::uint64_t>::max() : whole);
  } catch (const doorkit::FatalFileError&) {
    // A strict look passes the error on, but a file that is merely short doesn't throw in either
    // mode; it is only listed in `unread`.
    if (!options.tolerant) throw;
    s.unread.emplace_back(name);
    return {};
  }
  // With kGrowing `whole` is 0, so a file of no fixed size is never reported as short.
  if (bytes.size() < whole) s.unread.emplace_back(name);
  return bytes;
}

// Returns exactly `count` records whatever the input length; those without a full record's bytes
// keep their default values. With 100-byte records, 250 bytes and a count of 3, two are decoded
// and the third stays default.
template <typename Record>
std::vector<Record> DecodeAll(const std::vector<std::uint8_t>& bytes, std::size_t count) {
  constexpr std::size_t kSize = Record::kEncodedSize;
  std::vector<Record> records(count);
  for (std::size_t n = 0; n < count && (n + 1) * kSize <= bytes.size(); ++n)
    records[n].Decode(std::span<const std::uint8_t, kSize>(bytes.data() + n * kSize, kSize));
  return records;
}

}  // namespace

Snapshot LoadSnapshot(const std::string& directory) { return LoadSnapshot(directory, SnapshotOptions{}); }

Snapshot LoadSnapshot(const std::string& directory, const SnapshotOptions& options) {
  Snapshot s;
  s.directory = directory;
  const auto read = [&](unsigned part, const char* name, std::uint64_t whole) {
    return ReadPart(directory, options, part, name, whole, s);
  };
  // A part not asked for stays empty.
  const auto records = [&](auto& into, unsigned part, const char* name, std::size_t count) {
    using Record = typename std::remove_reference_t<decltype(into)>::value_type;
    // Tested here as well as in ReadPart, because DecodeAll would turn the empty bytes of an
    // unwanted part into `count` default records.
    if ((options.parts & part) != 0)
      into = DecodeAll<Record>(read(part, name, std::uint64_t{count} * Record::kEncodedSize), count);
  };
  records(s.sectors, kSnapshotSectors, "SECTORS.VTL", kSectorRecords);
  records(s.players, kSnapshotPlayers, "USERS.VTL", kPlayerRecords);
  const std::vector<std::uint8_t> usersec = read(kSnapshotPositions, "USERSEC.VTL", kUsersecSize);
  // Two bytes per player: entry 0 (player 1) comes from bytes 0-1, entry 4 (player 5) from bytes
  // 8-9. Entries past the end of a short file stay 0.
  for (std::size_t i = 0; i < s.playerSectors.size() && 2 * i + 2 <= usersec.size(); ++i)
    s.playerSectors[i] = static_cast<std::int16_t>(DecodeFixed16(usersec.data() + 2 * i));
  records(s.colonies, kSnapshotColonies, "COLONY.VTL", kSectorRecords);
  records(s.colonyValues, kSnapshotColonyValues, "COLVAL.VTL", kSectorRecords);
  records(s.drones, kSnapshotDrones, "DRONE.VTL", kSectorRecords);
  const std::vector<std::uint8_t> news = read(kSnapshotPlayerNews, "USERNEWS.VTL", kGrowing);
  // The count comes from the file's length, and the division drops an incomplete record at the
  // end.
  s.playerNews = DecodeAll<PlayerNewsRecord>(news, news.size() / PlayerNewsRecord::kEncodedSize);
  const std::vector<std::uint8_t> nodes =
      read(kSnapshotNodes, "NODES.VTL", std::uint64_t{kNodeRecords} * kNodeRecordSize);
  // Entries beyond a short file keep their defaults: inactive, with `zero` true.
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
    // Zero bytes at the end that the stored length counts are stripped, so a blanked field
    // compares as empty.
    entry.timeOn = timeOn.str();
    while (!entry.timeOn.empty() && entry.timeOn.back() == '\0') entry.timeOn.pop_back();
    entry.zero = true;
    // Covers the whole record, including bytes not decoded above; a single nonzero byte clears the
    // flag for good.
    for (std::uint8_t byte : rec) entry.zero = entry.zero && byte == 0;
  }
  return s;
}

std::vector<std::string> ReadNewsLines(const std::string& directory) {
  // Any failure to open gives an empty list, so callers can't tell it from an empty file.
  auto lines = ReadTextLines(FileIn(directory, "NEWS.VTL"));
  return lines ? *lines : std::vector<std::string>{};
}

NodeRun NodeRunState(const std::string& directory, int node) {
  if (NodeIsRunning(directory, node)) return NodeRun::kRunning;
  // Reached only when the lock isn't held; the file's existence then separates a stopped node from
  // one about which nothing is known.
  if (::access(NodeLockPath(directory, node).c_str(), F_OK) != 0) return NodeRun::kCannotTell;
  return NodeRun::kStopped;
}

// Needs a snapshot loaded with kSnapshotNodes, since default entries are inactive and match
// nobody. A node whose state can't be told still counts as playing.
std::vector<int> NodesPlaying(const Snapshot& snapshot, int player) {
  std::vector<int> nodes;
  for (int n = 1; n <= kMaxNodes; ++n) {
    const NodeEntry& entry = snapshot.nodes[std::size_t(n)];
    // The record is tested first, so lock files are looked at only for nodes that name this
    // player.
    if (entry.active && entry.player == player &&
        NodeRunState(snapshot.directory, n) != NodeRun::kStopped)
      nodes.push_back(n);
  }
  return nodes;
}

}  // namespace store
