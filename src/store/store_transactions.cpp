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
  // The value record goes with the colony in the same unit, so it always matches it.
  return Unit([&] {
    return Transact<ColonyRecord>(
        files_->colonies, n, kSectorRecords, change,
        [](ColonyRecord& rec) { rec.owner = SanitizeOwner(rec.owner); },
        [&](const ColonyRecord& rec, bool written) {
          if (!written) return;
          constexpr std::size_t kSize = ColonyValueRecord::kEncodedSize;
          const std::uint64_t offset = std::uint64_t(n) * kSize;
          std::array<std::uint8_t, kSize> before;
          std::array<std::uint8_t, kSize> after;
          unit_->Read(files_->colonyValues, offset, before);
          ValueOf(rec).Encode(after);
          unit_->Stage(files_->colonyValues, offset, before, after);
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
  unit_->Release();
}

void Store::BeforeUnitWrite() {
  if (killAtWrite_ > 0 && ++unitWrites_ == killAtWrite_) std::raise(SIGKILL);
}

void Store::CommitUnit() {
  UnitState& u = *unit_;
  const bool sync = config_ != nullptr && config_->sync;
  if (u.writes.size() == 1) {
    // One record is one write: nothing can be left half done.
    u.targets[0]->Write(u.writes[0].offset, u.writes[0].after);
    if (sync) u.targets[0]->SyncData();
  } else if (!u.writes.empty()) {
    BeforeUnitWrite();
    journal_->Begin(u.writes, sync);
    for (std::size_t i = 0; i < u.writes.size(); ++i) {
      BeforeUnitWrite();
      u.targets[i]->Write(u.writes[i].offset, u.writes[i].after);
    }
    if (sync)
      for (DataFile* file : std::set<DataFile*>(u.targets.begin(), u.targets.end())) file->SyncData();
    BeforeUnitWrite();
    journal_->Done();
  }
  for (int n : u.sectors) MarkSectorChanged(n);
}

void Store::DiscardUnit() {
  // The in-memory copies the unit changed go back to the files' records.
  for (std::size_t i = 0; i < unit_->writes.size(); ++i) {
    const DataFile* file = unit_->targets[i];
    const std::uint64_t offset = unit_->writes[i].offset;
    if (file == &files_->users && offset == std::uint64_t(currentPlayer) * PlayerRecord::kEncodedSize)
      LoadCurrentPlayer();
  }
  for (int n : unit_->sectors) {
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
