// Record transactions and atomic units: lock the record's bytes, read them fresh (as the
// unit has them), change, stage; at the end of the outermost unit write everything out
// through the journal and unlock.
#include <array>
#include <csignal>
#include <set>
#include <string>

#include "store/game_config.h"
#include "store/journal.h"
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
          unit_->Stage(files_->colonyValues, std::uint64_t(n) * kSize, before, after, true);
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
    unit_->Release();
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

void Store::CommitUnit() {
  UnitState& u = *unit_;
  const bool sync = config_ != nullptr && config_->sync;
  const std::span<const StagedRecord> writes = u.writes();
  if (u.PrimaryCount() <= 1) {
    // One record is one write: nothing can be left half done. A colony's value record
    // follows it; a kill between the two leaves the value one change behind, which the
    // colony's next change (or check --repair) puts right.
    for (const StagedRecord& w : writes) {
      w.file->Write(w.offset, w.after);
      if (sync) w.file->SyncData();
    }
  } else {
    if (!journal_) journal_ = std::make_unique<Journal>(Journal::Open(directory_, nodeNumber_, lockWait_.get()));
    BeforeUnitWrite();
    journal_->Begin(writes, sync);
    for (const StagedRecord& w : writes) {
      BeforeUnitWrite();
      w.file->Write(w.offset, w.after);
    }
    if (sync) {
      std::set<DataFile*> files;
      for (const StagedRecord& w : writes) files.insert(w.file);
      for (DataFile* file : files) file->SyncData();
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
  DataFile::RangeLock lock(files_->users, kNumberingByte, 1);
  claim();
}

}  // namespace store
