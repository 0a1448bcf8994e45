#include "store/journal.h"

#include <dirent.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <regex>

#include "doorkit/program_end.h"
#include "store/coding.h"
#include "store/records.h"

namespace store {
namespace {

// Header: "VJNL", state (1 = a unit on its way, 0 = done), 3 spare bytes, the number of
// writes, the body's length and its checksum (FNV-1a, 64 bits). Body: per write the
// file name (length byte, name), its inode number (8 bytes), offset (8 bytes), length
// (4 bytes), before, after.
constexpr std::array<std::uint8_t, 4> kMagic{'V', 'J', 'N', 'L'};
constexpr std::size_t kStateOffset = 4;
constexpr std::size_t kHeaderSize = 24;
constexpr std::uint8_t kPending = 1;
constexpr std::uint8_t kDone = 0;
constexpr int kMaxJournalsPerNode = 16;
// Bigger than any unit the game makes; a header claiming more is not believed.
constexpr std::size_t kMaxBody = 1 << 20;

std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Put64(std::vector<std::uint8_t>& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t GetLE(std::span<const std::uint8_t> in, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | in[at + std::size_t(i)];
  return value;
}

std::string JournalName(int node, int k) {
  std::string name = "NODE" + std::to_string(node);
  if (k > 1) name += "." + std::to_string(k);
  return name + ".JNL";
}

std::vector<std::uint8_t> ReadWhole(DataFile& file) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(
      file.Size(), kHeaderSize + kMaxBody)));
  file.Read(0, bytes);
  return bytes;
}

// The data files a journal may name: nothing outside the game's own record files.
bool IsDataFileName(const std::string& name) {
  static constexpr std::array<const char*, 9> kNames{
      "SECTORS.VTL", "SECMOD.VTL", "USERS.VTL", "USERSEC.VTL", "DRONE.VTL",
      "COLVAL.VTL",  "COLONY.VTL", "USERNEWS.VTL", "NODES.VTL"};
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

// Every node's copy of the sectors the unit wrote is stale: their change bits set and
// every node told, as a node's own sector writes do.
void MarkSectorsChanged(const std::string& directory, const std::vector<std::uint64_t>& sectors,
                        const LockWait* wait) {
  if (sectors.empty()) return;
  DataFile secmod(FileIn(directory, "SECMOD.VTL"), FileIn(directory, "SECMOD.VTL.NEW"));
  secmod.SetLockWait(wait);
  if (!secmod.Open()) return;
  const std::array<std::uint8_t, 1> all{0xFF};
  for (std::uint64_t n : sectors) {
    if (n < 1 || n > std::uint64_t{kSectorCount}) continue;
    DataFile::RangeLock lock(secmod, n - 1, 1);
    secmod.Write(n - 1, all);
  }
  for (int node = 1; node <= kMaxNodes; ++node)
    TouchMarker(FileIn(directory, "SMCHG" + std::to_string(node) + ".VTL"), true);
}

void RollForward(const std::string& directory, const std::vector<JournalWrite>& writes,
                 const LockWait* wait) {
  std::vector<std::unique_ptr<DataFile>> open;
  std::vector<std::uint64_t> sectors;
  bool moved = false;
  for (const JournalWrite& w : writes) {
    auto it = std::find_if(open.begin(), open.end(), [&](const auto& f) {
      return f->path() == FileIn(directory, w.file);
    });
    if (it == open.end()) {
      auto file = std::make_unique<DataFile>(FileIn(directory, w.file), FileIn(directory, w.file + ".NEW"));
      file->SetLockWait(wait);
      if (!file->Open()) continue;
      open.push_back(std::move(file));
      it = open.end() - 1;
    }
    DataFile& file = **it;
    // A file made anew since (a new galaxy) is not the one the unit wrote to.
    if (file.Identity() != w.identity || file.Size() < w.offset + w.after.size()) continue;
    DataFile::RangeLock lock(file, w.offset, w.after.size());
    std::vector<std::uint8_t> now(w.after.size());
    file.Read(w.offset, now);
    // Written already, or changed by another process since the kill (which then saw the
    // after-image, or has the record to itself now): either way it stays.
    if (now != w.before) continue;
    file.Write(w.offset, w.after);
    if (w.file == "SECTORS.VTL") sectors.push_back(w.offset / SectorRecord::kEncodedSize);
    moved = moved || w.file == "USERSEC.VTL";
  }
  MarkSectorsChanged(directory, sectors, wait);
  // Every node reads the positions again.
  if (moved)
    for (int node = 1; node <= kMaxNodes; ++node)
      TouchMarker(FileIn(directory, "USCHG" + std::to_string(node) + ".VTL"), false);
}

}  // namespace

bool IsJournalName(const std::string& name) {
  static const std::regex kPattern("NODE[0-9]+(\\.[0-9]+)?\\.JNL");
  return std::regex_match(name, kPattern);
}

Journal Journal::Open(const std::string& directory, int node, const LockWait* wait) {
  for (int k = 1; k <= kMaxJournalsPerNode; ++k) {
    const std::string path = FileIn(directory, JournalName(node, k));
    auto file = std::make_unique<DataFile>(path, path + ".NEW");
    try {
      if (!file->Open()) {
        file->Create({});
        file->Commit();
      }
    } catch (const doorkit::FatalFileError& e) {
      // Made by another user (the daily run started as root): the next name is ours.
      if (e.error() == EACCES || e.error() == EPERM) continue;
      throw;
    }
    // A moment's wait for the usual name: a process finishing a dead node's unit holds
    // it that long. One held longer belongs to a running process.
    LockWait moment{std::chrono::milliseconds(200), wait != nullptr ? wait->pause : nullptr};
    if (RetryUntilDeadline(k == 1 ? &moment : nullptr, [&] { return file->TryLock(0, 1); })) {
      Journal journal(std::move(file));
      // Ours now: a unit a dead process left here is finished before anything else.
      std::vector<std::uint8_t> bytes = ReadWhole(*journal.file_);
      if (auto unit = PendingUnit(bytes)) {
        RollForward(directory, *unit, wait);
        journal.Done();
      }
      return journal;
    }
  }
  throw doorkit::FatalFileError(FileIn(directory, JournalName(node, 1)), "lock", EAGAIN);
}

void Journal::Begin(std::span<const StagedRecord> records, bool sync) {
  buffer_.resize(kHeaderSize);
  std::uint32_t count = 0;
  for (const StagedRecord& r : records) {
    // Only the bytes that change: a deal changes a few fields of two big records.
    std::size_t first = 0;
    std::size_t end = r.after.size();
    while (first < end && r.before[first] == r.after[first]) ++first;
    while (end > first && r.before[end - 1] == r.after[end - 1]) --end;
    if (first == end) continue;
    const std::string& path = r.file->path();
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    buffer_.push_back(static_cast<std::uint8_t>(path.size() - nameStart));
    buffer_.insert(buffer_.end(), path.begin() + long(nameStart), path.end());
    Put64(buffer_, r.file->Identity());
    Put64(buffer_, r.offset + first);
    Put32(buffer_, static_cast<std::uint32_t>(end - first));
    buffer_.insert(buffer_.end(), r.before.begin() + long(first), r.before.begin() + long(end));
    buffer_.insert(buffer_.end(), r.after.begin() + long(first), r.after.begin() + long(end));
    ++count;
  }
  std::array<std::uint8_t, kHeaderSize> header{};
  std::copy(kMagic.begin(), kMagic.end(), header.begin());
  header[kStateOffset] = kPending;
  const std::uint64_t length = buffer_.size() - kHeaderSize;
  const std::uint64_t sum = Checksum(std::span(buffer_).subspan(kHeaderSize));
  for (int i = 0; i < 4; ++i) header[8 + std::size_t(i)] = static_cast<std::uint8_t>(count >> (8 * i));
  for (int i = 0; i < 4; ++i) header[12 + std::size_t(i)] = static_cast<std::uint8_t>(length >> (8 * i));
  for (int i = 0; i < 8; ++i) header[16 + std::size_t(i)] = static_cast<std::uint8_t>(sum >> (8 * i));
  std::copy(header.begin(), header.end(), buffer_.begin());
  file_->Write(0, buffer_);
  if (sync) file_->SyncData();
}

void Journal::Done() {
  const std::array<std::uint8_t, 1> done{kDone};
  file_->Write(kStateOffset, done);
}

std::optional<std::vector<JournalWrite>> PendingUnit(std::span<const std::uint8_t> journal) {
  if (journal.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), journal.begin()))
    return std::nullopt;
  if (journal[kStateOffset] != kPending) return std::nullopt;
  const std::uint64_t count = GetLE(journal, 8, 4);
  const std::uint64_t length = GetLE(journal, 12, 4);
  if (length > kMaxBody || kHeaderSize + length > journal.size()) return std::nullopt;
  const auto body = journal.subspan(kHeaderSize, length);
  // A torn journal write: its records were never touched, so the unit never happened.
  if (Checksum(body) != GetLE(journal, 16, 8)) return std::nullopt;
  std::vector<JournalWrite> writes;
  std::size_t at = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (at + 1 > body.size()) return std::nullopt;
    const std::size_t nameLength = body[at++];
    if (at + nameLength + 20 > body.size()) return std::nullopt;
    JournalWrite w;
    w.file.assign(body.begin() + long(at), body.begin() + long(at + nameLength));
    at += nameLength;
    w.identity = GetLE(body, at, 8);
    w.offset = GetLE(body, at + 8, 8);
    const std::size_t size = GetLE(body, at + 16, 4);
    at += 20;
    if (size > body.size() || at + 2 * size > body.size() || !IsDataFileName(w.file))
      return std::nullopt;
    w.before.assign(body.begin() + long(at), body.begin() + long(at + size));
    w.after.assign(body.begin() + long(at + size), body.begin() + long(at + 2 * size));
    at += 2 * size;
    writes.push_back(std::move(w));
  }
  return writes;
}

int RollForwardJournals(const std::string& directory, const LockWait* wait) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str())) {
    while (const dirent* entry = ::readdir(dir))
      if (IsJournalName(entry->d_name)) names.emplace_back(entry->d_name);
    ::closedir(dir);
  }
  int finished = 0;
  for (const std::string& name : names) {
    DataFile file(FileIn(directory, name), FileIn(directory, name + ".NEW"));
    try {
      if (!file.Open()) continue;
    } catch (const doorkit::FatalFileError& e) {
      // Another user's journal: its process finishes it.
      if (e.error() == EACCES || e.error() == EPERM) continue;
      throw;
    }
    // Only an unfinished unit is worth the journal's lock: a running process's journal
    // is never even locked for a look.
    std::array<std::uint8_t, kHeaderSize> header{};
    if (file.Size() < kHeaderSize) continue;
    file.Read(0, header);
    if (header[kStateOffset] != kPending) continue;
    if (!file.TryLock(0, 1)) continue;
    if (auto unit = PendingUnit(ReadWhole(file))) {
      RollForward(directory, *unit, wait);
      const std::array<std::uint8_t, 1> done{kDone};
      file.Write(kStateOffset, done);
      ++finished;
    }
    file.Unlock(0, 1);
  }
  return finished;
}

}  // namespace store
