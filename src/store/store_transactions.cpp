// Record transactions and atomic units: lock the record's bytes, read them fresh (as the
// unit has them), change, stage; at the end of the outermost unit write everything out
// through the journal and unlock.
#include <algorithm>
#include <array>
#include <csignal>
#include <numeric>
#include <optional>
#include <set>
#include <string>

#include "store/game_config.h"
#include "store/journal.h"
#include "store/news_files.h"
#include "store/store.h"
#include "store/store_files.h"
#include "store/store_unit.h"

namespace store {
namespace {

// `settle` runs on the changed record inside the unit, whether staged or not.
template <typename Record, typename Sanitize, typename Settle>
bool Transact(DataFile& file, int n, int count, const std::function<bool(Record&)>& change,
              Sanitize sanitize, Settle settle, UnitState& unit) {
  CheckRecordNumber(file, n, count, "write");
  const std::uint64_t offset = static_cast<std::uint64_t>(n) * Record::kEncodedSize;
  unit.Lock(file, offset, Record::kEncodedSize);
  std::array<std::uint8_t, Record::kEncodedSize> before;
  unit.Read(file, offset, before);
  Record rec;
  rec.Decode(before);
  sanitize(rec);
  const bool write = change(rec);
  if (write) {
    std::array<std::uint8_t, Record::kEncodedSize> after;
    rec.Encode(after);
    unit.Stage(file, offset, before, after);
  }
  settle(rec, write);
  return write;
}

// For records that are used just as they were decoded.
constexpr auto kAsRead = [](auto&) {};

}  // namespace

bool Store::TransactPlayer(int n, const Change<PlayerRecord>& change) {
  return Unit([&] {
    return Transact<PlayerRecord>(files_->users, n, kPlayerRecords, change, kAsRead,
                                  [&](const PlayerRecord& rec, bool) {
                                    if (n == currentPlayer) player = rec;
                                  }, *unit_);
  });
}

bool Store::TransactColony(int n, const Change<ColonyRecord>& change) {
  // The value record goes with the colony in the same unit, so it always matches it. Its
  // bytes before are the value of the colony before, which is what the file holds.
  ColonyRecord old;
  const Change<ColonyRecord> keepingOld = [&](ColonyRecord& rec) {
    old = rec;
    return change(rec);
  };
  return Unit([&] {
    return Transact<ColonyRecord>(
        files_->colonies, n, kSectorRecords, keepingOld,
        [](ColonyRecord& rec) { rec.owner = SanitizeOwner(rec.owner); },
        [&](const ColonyRecord& rec, bool written) {
          if (!written) return;
          constexpr std::size_t kSize = ColonyValueRecord::kEncodedSize;
          std::array<std::uint8_t, kSize> before;
          std::array<std::uint8_t, kSize> after;
          ValueOf(old).Encode(before);
          ValueOf(rec).Encode(after);
          unit_->Stage(files_->colonyValues, std::uint64_t(n) * kSize, before, after);
        }, *unit_);
  });
}

bool Store::TransactDrone(int n, const Change<DroneRecord>& change) {
  return Unit([&] {
    return Transact<DroneRecord>(
        files_->drones, n, kSectorRecords, change,
        [](DroneRecord& rec) { rec.owner = SanitizeOwner(rec.owner); },
        [](const DroneRecord&, bool) {}, *unit_);
  });
}

bool Store::TransactSector(int n, const Change<SectorRecord>& change) {
  if (Index(n) == 0) return false;
  PollSectorChanges();
  return Unit([&] {
    return Transact<SectorRecord>(files_->sectors, n, kSectorRecords, change, SanitizeWarps,
                                  [&](const SectorRecord& rec, bool written) {
                                    sectors_[std::size_t(n)] = rec;
                                    if (written) unit_->sectors.push_back(n);
                                  }, *unit_);
  });
}

bool Store::TransactNodeBytes(int n, const Change<std::span<std::uint8_t, 80>>& change) {
  CheckRecordNumber(files_->nodes, n, kNodeRecords, "write");
  return Unit([&] {
    const std::uint64_t offset = std::uint64_t(n) * kNodeRecordSize;
    unit_->Lock(files_->nodes, offset, kNodeRecordSize);
    std::array<std::uint8_t, kNodeRecordSize> before;
    unit_->Read(files_->nodes, offset, before);
    std::array<std::uint8_t, kNodeRecordSize> bytes = before;
    std::span<std::uint8_t, 80> view(bytes);
    if (!change(view)) return false;
    unit_->Stage(files_->nodes, offset, before, bytes);
    return true;
  });
}

void Store::BeginUnit() { ++unit_->depth; }

void Store::EndUnit() {
  if (unit_->depth > 1) {
    --unit_->depth;
    return;
  }
  try {
    CommitUnit();
  } catch (...) {
    // Refused before its journal (a news file's tail stayed locked): nothing was written,
    // and the copies in memory go back to the files'.
    DiscardUnit();
    throw;
  }
  unit_->Release();
}

void Store::AbandonUnit() {
  if (unit_->depth == 0) return;  // the commit failed and let go already
  if (--unit_->depth > 0) return;
  DiscardUnit();
}

void Store::BeforeUnitWrite() {
  if (killAtWrite_ > 0 && ++unitWrites_ == killAtWrite_) std::raise(SIGKILL);
}

std::string Store::JournalPath() const { return journal_ ? journal_->path() : std::string(); }

void Store::AppendNews(bool logLine, std::span<const std::uint8_t> bytes) {
  Unit([&] {
    std::vector<std::uint8_t>& to = logLine ? unit_->newsLines : unit_->playerNews;
    to.insert(to.end(), bytes.begin(), bytes.end());
  });
}

void Store::WriteWithUnit(DataFile& file, std::uint64_t offset, std::span<const std::uint8_t> after) {
  Unit([&] {
    std::vector<std::uint8_t> before(after.size());
    unit_->Read(file, offset, before);
    unit_->Stage(file, offset, before, after);
  });
}

namespace {

// The news files' tails a unit holds from before its journal is written until its news
// is there: no line of another node and no trim comes between, so where the news goes is
// known beforehand and stays true.
class TailLocks {
 public:
  ~TailLocks() {
    for (const StagedAppend& a : appends) a.file->Unlock(a.offset, 0);
  }
  void Lock(DataFile& file, std::uint64_t recordSize, const std::vector<std::uint8_t>& bytes) {
    StagedAppend& a = appends.emplace_back();
    a.file = &file;
    a.recordSize = recordSize;
    try {
      a.offset = LockTail(file, recordSize);
    } catch (...) {
      appends.pop_back();
      throw;
    }
    a.bytes = bytes;
  }
  std::vector<StagedAppend> appends;
};

}  // namespace

void Store::WriteRecords(UnitState& u) {
  // Records next to each other in one file (the daily run's colonies) go out in one write.
  const std::span<const StagedRecord> writes = u.writes();
  u.order.resize(writes.size());
  std::iota(u.order.begin(), u.order.end(), std::size_t{0});
  std::sort(u.order.begin(), u.order.end(), [&](std::size_t a, std::size_t b) {
    return std::pair(writes[a].file, writes[a].offset) < std::pair(writes[b].file, writes[b].offset);
  });
  for (std::size_t i = 0; i < u.order.size();) {
    const StagedRecord& first = writes[u.order[i]];
    std::size_t end = i + 1;
    std::uint64_t next = first.offset + first.after.size();
    while (end < u.order.size() && writes[u.order[end]].file == first.file && writes[u.order[end]].offset == next) {
      next += writes[u.order[end]].after.size();
      ++end;
    }
    BeforeUnitWrite();
    if (end == i + 1) {
      first.file->Write(first.offset, first.after);
    } else {
      u.joined.clear();
      for (std::size_t k = i; k < end; ++k) {
        const std::vector<std::uint8_t>& bytes = writes[u.order[k]].after;
        u.joined.insert(u.joined.end(), bytes.begin(), bytes.end());
      }
      first.file->Write(first.offset, u.joined);
    }
    i = end;
  }
}

void Store::CommitUnit() {
  UnitState& u = *unit_;
  const bool sync = config_ != nullptr && config_->sync;
  const std::span<const StagedRecord> writes = u.writes();
  const bool lines = !u.newsLines.empty();
  const std::size_t parts = writes.size() + (u.playerNews.empty() ? 0 : 1) + (lines ? 1 : 0);
  std::optional<DataFile> log;
  if (lines) {
    log.emplace(PathOf(kNewsLogFile), PathOf(std::string(kNewsLogFile) + ".NEW" + std::to_string(nodeNumber_)));
    log->SetLockWait(lockWait_.get());
    if (!log->Open()) {
      log->Create({});
      log->Commit();  // or the log another node made meanwhile
    }
  }
  if (parts == 1 && writes.size() == 1) {
    // One record is one write: nothing can be left half done.
    writes[0].file->Write(writes[0].offset, writes[0].after);
    if (sync) writes[0].file->SyncData();
  } else if (parts == 1) {
    if (lines) AppendAtTail(*log, u.newsLines, 1);
    else AppendAtTail(files_->playerNews, u.playerNews, PlayerNewsRecord::kEncodedSize);
  } else if (parts > 1) {
    if (!journal_) journal_ = std::make_unique<Journal>(Journal::Open(directory_, nodeNumber_, lockWait_.get()));
    {
      // Always in this order, so two units never wait for each other's tails.
      TailLocks tails;
      if (!u.playerNews.empty()) tails.Lock(files_->playerNews, PlayerNewsRecord::kEncodedSize, u.playerNews);
      if (lines) tails.Lock(*log, 1, u.newsLines);
      BeforeUnitWrite();
      journal_->Begin(writes, tails.appends, sync);
      WriteRecords(u);
      for (const StagedAppend& a : tails.appends) {
        BeforeUnitWrite();
        a.file->Write(a.offset, a.bytes);
      }
      if (sync) {
        std::set<DataFile*> files;
        for (const StagedRecord& w : writes) files.insert(w.file);
        for (const StagedAppend& a : tails.appends) files.insert(a.file);
        for (DataFile* file : files) file->SyncData();
      }
    }
    BeforeUnitWrite();
    journal_->Done();
  }
  for (int n : u.sectors) MarkSectorChanged(n);
  if (u.positionsMoved) SignalUserSectorChange();
}

void Store::DiscardUnit() {
  // The in-memory copies the unit changed go back to the files' records, read once the
  // unit has let go of its staged records.
  bool reload = false;
  for (const StagedRecord& w : unit_->writes())
    reload = reload ||
             (w.file == &files_->users && w.offset == std::uint64_t(currentPlayer) * PlayerRecord::kEncodedSize);
  const bool positions = unit_->positionsMoved;
  const std::vector<int> sectors = unit_->sectors;
  unit_->Release();
  if (reload) LoadCurrentPlayer();
  if (positions) LoadPlayerSectors();
  for (int n : sectors) {
    std::array<std::uint8_t, SectorRecord::kEncodedSize> bytes;
    files_->sectors.Read(std::uint64_t(n) * SectorRecord::kEncodedSize, bytes);
    sectors_[std::size_t(n)].Decode(bytes);
    SanitizeWarps(sectors_[std::size_t(n)]);
  }
}

}  // namespace store

namespace store {

void Store::WithPlayerNumbering(const std::function<void()>& claim) {
  // A byte past the last player record: no record transaction ever locks it.
  constexpr std::uint64_t kNumberingByte = std::uint64_t{kPlayerRecords} * PlayerRecord::kEncodedSize;
  // A lock may lie beyond the end of a file and does not make it grow. As the byte is outside all
  // records, the claim can run player transactions while it is held.
  DataFile::RangeLock lock(files_->users, kNumberingByte, 1);
  claim();
}

}  // namespace store
