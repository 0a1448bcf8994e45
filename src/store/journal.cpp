#include "store/journal.h"

#include <dirent.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <memory>
#include <regex>

#include "doorkit/program_end.h"
#include "store/coding.h"
#include "store/news_files.h"
#include "store/records.h"

namespace store {
namespace {

// Header: "VJNL", state (1 = a unit on its way, 0 = done), a spare byte, the number of
// appends (2 bytes), the number of writes, the body's length and its checksum (FNV-1a,
// 64 bits). Body: per write the file name (length byte, name), its inode number (8
// bytes), offset (8 bytes), length (4 bytes), before, after; then per append the same
// with only the bytes appended. After the body, outside the checksum, one byte per append:
// 1 once a trim has settled it.
constexpr std::array<std::uint8_t, 4> kMagic{'V', 'J', 'N', 'L'};
constexpr std::size_t kStateOffset = 4;
constexpr std::size_t kAppendsOffset = 6;
constexpr std::size_t kHeaderSize = 24;
constexpr std::uint8_t kPending = 1;
constexpr std::uint8_t kDone = 0;
constexpr std::uint8_t kSettled = 1;
constexpr int kMaxJournalsPerNode = 16;
// Bigger than any unit the game makes; a header claiming more is not believed.
constexpr std::size_t kMaxBody = 1 << 20;
constexpr std::size_t kMaxAppends = 64;
// The mapping grows in steps of this.
constexpr std::size_t kMapStep = 64 * 1024;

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
      file.Size(), kHeaderSize + kMaxBody + kMaxAppends)));
  file.Read(0, bytes);
  return bytes;
}

// The data files a journal may name: nothing outside the game's own record files.
bool IsDataFileName(const std::string& name) {
  static constexpr std::array<const char*, 10> kNames{
      "SECTORS.VTL", "SECMOD.VTL", "USERS.VTL",    "USERSEC.VTL", "DRONE.VTL",
      "COLVAL.VTL",  "COLONY.VTL", "USERNEWS.VTL", "NODES.VTL",   "DAILY.VTL"};
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

// The files a unit appends to, and the size of their records.
std::uint64_t AppendRecordSize(const std::string& name) {
  if (name == "NEWS.VTL") return 1;
  if (name == "USERNEWS.VTL") return PlayerNewsRecord::kEncodedSize;
  return 0;
}

enum class Landed { kWhole, kCut, kNot };

// Whether `bytes` are at `offset` of the file: whole, a beginning the file ends in (a
// write killed part-way), or not at all.
Landed Where(DataFile& file, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  const std::uint64_t size = file.Size();
  if (size <= offset) return Landed::kNot;
  std::vector<std::uint8_t> there(std::min<std::uint64_t>(size - offset, bytes.size()));
  file.Read(offset, there);
  if (!std::equal(there.begin(), there.end(), bytes.begin())) return Landed::kNot;
  return there.size() == bytes.size() ? Landed::kWhole : Landed::kCut;
}

// Puts an append of the unit into `file` (its tail or the whole of it locked): where it
// went when it is cut short there, else at the end; nothing when it is there whole.
void Land(DataFile& file, const JournalWrite& w, std::uint64_t recordSize) {
  switch (Where(file, w.offset, w.after)) {
    case Landed::kWhole:
      return;
    case Landed::kCut:
      file.Write(w.offset, w.after);
      return;
    case Landed::kNot:
      file.Write(file.Size() / recordSize * recordSize, w.after);
      return;
  }
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void PutEntry(std::vector<std::uint8_t>& out, const DataFile& file, std::uint64_t identity,
              std::uint64_t offset, std::size_t length) {
  const std::string name = NameOf(file.path());
  out.push_back(static_cast<std::uint8_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  Put64(out, identity);
  Put64(out, offset);
  Put32(out, static_cast<std::uint32_t>(length));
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
    if (w.append) {
      // Settled by a trim, or for a file replaced since (a trim, which settled it first,
      // or a new game): nothing to add.
      if (w.settled) continue;
      DataFile file(FileIn(directory, w.file), FileIn(directory, w.file + ".NEW"));
      file.SetLockWait(wait);
      if (!file.Open()) continue;
      const std::uint64_t recordSize = AppendRecordSize(w.file);
      const std::uint64_t tail = LockTail(file, recordSize);
      if (file.Identity() == w.identity) Land(file, w, recordSize);
      file.Unlock(tail, 0);
      continue;
    }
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

// The journals in `directory`, by name.
std::vector<std::string> JournalNames(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str())) {
    while (const dirent* entry = ::readdir(dir))
      if (IsJournalName(entry->d_name)) names.emplace_back(entry->d_name);
    ::closedir(dir);
  }
  return names;
}

}  // namespace

void SettleNewsAppends(const std::string& directory, DataFile& file, std::uint64_t recordSize,
                       const std::string& own, const LockWait* wait) {
  const std::string name = NameOf(file.path());
  // The appends of `unit` to this very file that are not in it yet.
  const auto missing = [&](const std::vector<JournalWrite>& unit) {
    std::vector<const JournalWrite*> out;
    for (const JournalWrite& w : unit)
      if (w.append && !w.settled && w.file == name && w.identity == file.Identity() &&
          Where(file, w.offset, w.after) != Landed::kWhole)
        out.push_back(&w);
    return out;
  };
  for (const std::string& journalName : JournalNames(directory)) {
    const std::string path = FileIn(directory, journalName);
    if (path == own) continue;
    DataFile journal(path, path + ".NEW");
    try {
      if (!journal.Open()) continue;
    } catch (const doorkit::FatalFileError& e) {
      if (e.error() == EACCES || e.error() == EPERM) continue;
      throw;
    }
    const auto seen = PendingUnit(ReadWhole(journal));
    if (!seen || missing(*seen).empty()) continue;
    // Missing while this file is held whole: its process died before the append, or is
    // dying now and lets go of its journal in a moment.
    if (!RetryUntilDeadline(wait, [&] { return journal.TryLock(0, 1); })) throw FilesBusy(path);
    if (const auto unit = PendingUnit(ReadWhole(journal))) {
      for (const JournalWrite* w : missing(*unit)) {
        Land(file, *w, recordSize);
        const std::array<std::uint8_t, 1> settled{kSettled};
        journal.Write(w->settledAt, settled);
      }
    }
    journal.Unlock(0, 1);
  }
}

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

void Journal::Begin(std::span<const StagedRecord> records, std::span<const StagedAppend> appends,
                    bool sync) {
  buffer_.resize(kHeaderSize);
  std::uint32_t count = 0;
  for (const StagedRecord& r : records) {
    // Only the bytes that change: a deal changes a few fields of two big records.
    std::size_t first = 0;
    std::size_t end = r.after.size();
    while (first < end && r.before[first] == r.after[first]) ++first;
    while (end > first && r.before[end - 1] == r.after[end - 1]) --end;
    if (first == end) continue;
    PutEntry(buffer_, *r.file, r.file->Identity(), r.offset + first, end - first);
    buffer_.insert(buffer_.end(), r.before.begin() + long(first), r.before.begin() + long(end));
    buffer_.insert(buffer_.end(), r.after.begin() + long(first), r.after.begin() + long(end));
    ++count;
  }
  for (const StagedAppend& a : appends) {
    PutEntry(buffer_, *a.file, a.file->Identity(), a.offset, a.bytes.size());
    buffer_.insert(buffer_.end(), a.bytes.begin(), a.bytes.end());
  }
  const std::uint64_t length = buffer_.size() - kHeaderSize;
  if (length > kMaxBody || appends.size() > kMaxAppends)
    throw doorkit::FatalFileError(file_->path(), "write (unit too big)", EFBIG);
  buffer_.resize(buffer_.size() + appends.size(), 0);  // none settled
  const std::uint64_t sum = Checksum(std::span(buffer_).subspan(kHeaderSize, length));
  std::array<std::uint8_t, kHeaderSize> header{};
  std::copy(kMagic.begin(), kMagic.end(), header.begin());
  header[kStateOffset] = kPending;
  for (int i = 0; i < 2; ++i) header[kAppendsOffset + std::size_t(i)] = static_cast<std::uint8_t>(appends.size() >> (8 * i));
  for (int i = 0; i < 4; ++i) header[8 + std::size_t(i)] = static_cast<std::uint8_t>(count >> (8 * i));
  for (int i = 0; i < 4; ++i) header[12 + std::size_t(i)] = static_cast<std::uint8_t>(length >> (8 * i));
  for (int i = 0; i < 8; ++i) header[16 + std::size_t(i)] = static_cast<std::uint8_t>(sum >> (8 * i));
  std::copy(header.begin(), header.end(), buffer_.begin());

  if (!unmappable_ && map_.size() < buffer_.size()) {
    const auto map = file_->MapShared((buffer_.size() + kMapStep - 1) / kMapStep * kMapStep);
    unmappable_ = map.empty();
    if (!unmappable_) map_ = map;
  }
  if (map_.size() < buffer_.size()) {
    file_->Write(0, buffer_);
    if (sync) file_->SyncData();
    return;
  }
  // The state byte last: until it says pending, a kill leaves the journal as done, and
  // the bytes under it are never read.
  map_[kStateOffset] = kDone;
  std::atomic_thread_fence(std::memory_order_release);
  std::copy(buffer_.begin() + kStateOffset + 1, buffer_.end(), map_.begin() + kStateOffset + 1);
  std::copy(kMagic.begin(), kMagic.end(), map_.begin());
  std::atomic_thread_fence(std::memory_order_release);
  map_[kStateOffset] = kPending;
  if (sync) file_->SyncMapped();
}

void Journal::Done() {
  if (!map_.empty()) {
    std::atomic_thread_fence(std::memory_order_release);
    map_[kStateOffset] = kDone;
    return;
  }
  const std::array<std::uint8_t, 1> done{kDone};
  file_->Write(kStateOffset, done);
}

namespace {

// One entry of a journal's body at `at`, which moves past it; false when it does not fit.
bool ReadEntry(std::span<const std::uint8_t> body, std::size_t& at, bool append, JournalWrite& w) {
  if (at + 1 > body.size()) return false;
  const std::size_t nameLength = body[at++];
  if (at + nameLength + 20 > body.size()) return false;
  w.file.assign(body.begin() + long(at), body.begin() + long(at + nameLength));
  at += nameLength;
  w.identity = GetLE(body, at, 8);
  w.offset = GetLE(body, at + 8, 8);
  const std::size_t size = GetLE(body, at + 16, 4);
  at += 20;
  const std::size_t images = append ? 1 : 2;
  if (size > body.size() || at + images * size > body.size()) return false;
  if (append ? AppendRecordSize(w.file) == 0 : !IsDataFileName(w.file)) return false;
  w.append = append;
  if (!append) {
    w.before.assign(body.begin() + long(at), body.begin() + long(at + size));
    at += size;
  }
  w.after.assign(body.begin() + long(at), body.begin() + long(at + size));
  at += size;
  return true;
}

}  // namespace

std::optional<std::vector<JournalWrite>> PendingUnit(std::span<const std::uint8_t> journal) {
  if (journal.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), journal.begin()))
    return std::nullopt;
  if (journal[kStateOffset] != kPending) return std::nullopt;
  const std::uint64_t appends = GetLE(journal, kAppendsOffset, 2);
  const std::uint64_t count = GetLE(journal, 8, 4);
  const std::uint64_t length = GetLE(journal, 12, 4);
  if (length > kMaxBody || appends > kMaxAppends || kHeaderSize + length + appends > journal.size())
    return std::nullopt;
  const auto body = journal.subspan(kHeaderSize, length);
  // A torn journal write: its records were never touched, so the unit never happened.
  if (Checksum(body) != GetLE(journal, 16, 8)) return std::nullopt;
  std::vector<JournalWrite> writes;
  std::size_t at = 0;
  for (std::uint64_t i = 0; i < count + appends; ++i) {
    JournalWrite w;
    if (!ReadEntry(body, at, i >= count, w)) return std::nullopt;
    if (w.append) {
      w.settledAt = kHeaderSize + length + (i - count);
      w.settled = journal[w.settledAt] == kSettled;
    }
    writes.push_back(std::move(w));
  }
  return writes;
}

int RollForwardJournals(const std::string& directory, const LockWait* wait) {
  int finished = 0;
  for (const std::string& name : JournalNames(directory)) {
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
