#include "store/game_snapshot.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "doorkit/program_end.h"
#include "store/coding.h"
#include "store/data_file.h"
#include "store/game_text.h"
#include "store/node_lock.h"
#include "store/store_files.h"

namespace store {
namespace {

// The whole file, read under a shared lock of all its bytes when one can be had at once
// or within a moment; otherwise without it: the record a stopped process holds is as it
// left it.
std::vector<std::uint8_t> ReadFile(const std::string& directory, const char* name) {
  DataFile file(FileIn(directory, name), "");
  if (!file.OpenForReading()) throw doorkit::FatalFileError(file.path(), "open", ENOENT);
  const LockWait moment{std::chrono::milliseconds(50), nullptr};
  const bool locked = RetryUntilDeadline(&moment, [&] { return file.TryLockShared(0, 0); });
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
  file.Read(0, bytes);
  if (locked) file.Unlock(0, 0);
  return bytes;
}

template <typename Record>
std::vector<Record> DecodeAll(const std::vector<std::uint8_t>& bytes, std::size_t count) {
  constexpr std::size_t kSize = Record::kEncodedSize;
  std::vector<Record> records(count);
  for (std::size_t n = 0; n < count && (n + 1) * kSize <= bytes.size(); ++n)
    records[n].Decode(std::span<const std::uint8_t, kSize>(bytes.data() + n * kSize, kSize));
  return records;
}

}  // namespace

Snapshot LoadSnapshot(const std::string& directory) {
    Snapshot s;
  s.directory = directory;
  s.sectors = DecodeAll<SectorRecord>(ReadFile(directory, "SECTORS.VTL"), kSectorRecords);
  s.players = DecodeAll<PlayerRecord>(ReadFile(directory, "USERS.VTL"), kPlayerRecords);
  const std::vector<std::uint8_t> usersec = ReadFile(directory, "USERSEC.VTL");
  for (std::size_t i = 0; i < s.playerSectors.size() && 2 * i + 2 <= usersec.size(); ++i)
    s.playerSectors[i] = static_cast<std::int16_t>(DecodeFixed16(usersec.data() + 2 * i));
  s.colonies = DecodeAll<ColonyRecord>(ReadFile(directory, "COLONY.VTL"), kSectorRecords);
  s.colonyValues =
      DecodeAll<ColonyValueRecord>(ReadFile(directory, "COLVAL.VTL"), kSectorRecords);
  s.drones = DecodeAll<DroneRecord>(ReadFile(directory, "DRONE.VTL"), kSectorRecords);
  const std::vector<std::uint8_t> news = ReadFile(directory, "USERNEWS.VTL");
  s.playerNews = DecodeAll<PlayerNewsRecord>(news, news.size() / PlayerNewsRecord::kEncodedSize);
  const std::vector<std::uint8_t> nodes = ReadFile(directory, "NODES.VTL");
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
    entry.zero = true;
    for (std::uint8_t byte : rec) entry.zero = entry.zero && byte == 0;
  }
  return s;
}

std::vector<std::string> ReadNewsLines(const std::string& directory) {
  auto lines = ReadTextLines(FileIn(directory, "NEWS.VTL"));
  return lines ? *lines : std::vector<std::string>{};
}

NodeRun NodeRunState(const std::string& directory, int node) {
  if (NodeIsRunning(directory, node)) return NodeRun::kRunning;
  if (::access(NodeLockPath(directory, node).c_str(), F_OK) != 0) return NodeRun::kCannotTell;
  return NodeRun::kStopped;
}

std::vector<int> NodesPlaying(const Snapshot& snapshot, int player) {
  std::vector<int> nodes;
  for (int n = 1; n <= kMaxNodes; ++n) {
    const NodeEntry& entry = snapshot.nodes[std::size_t(n)];
    if (entry.active && entry.player == player &&
        NodeRunState(snapshot.directory, n) != NodeRun::kStopped)
      nodes.push_back(n);
  }
  return nodes;
}

}  // namespace store
