// Record transactions: lock the record's bytes, read them fresh, change, write, unlock.
#include <array>
#include <string>

#include "store/store.h"
#include "store/store_files.h"

namespace store {
namespace {

// `settle` runs on the changed record still under the lock, whether written or not.
template <typename Record, typename Sanitize, typename Settle>
bool Transact(DataFile& file, int n, int count, const std::function<bool(Record&)>& change,
              Sanitize sanitize, Settle settle) {
  // Checked before the number is converted, since a negative one would turn into a huge unsigned
  // offset.
  CheckRecordNumber(file, n, count, "write");
  const std::uint64_t offset = static_cast<std::uint64_t>(n) * Record::kEncodedSize;
  // Taken before the read and held until the function returns, including settle. If the change
  // throws, the lock is released and nothing has been written.
  DataFile::RangeLock lock(file, offset, Record::kEncodedSize);
  std::array<std::uint8_t, Record::kEncodedSize> bytes;
  file.Read(offset, bytes);
  Record rec;
  rec.Decode(bytes);
  // The change sees cleaned values, and if it is written the cleaned values replace the bad ones
  // in the file too.
  sanitize(rec);
  const bool write = change(rec);
  if (write) {
    rec.Encode(bytes);
    file.Write(offset, bytes);
  }
  settle(rec, write);
  return write;
}

// For records that are used just as they were decoded.
constexpr auto kAsRead = [](auto&) {};

}  // namespace

bool Store::TransactPlayer(int n, const Change<PlayerRecord>& change) {
  return Transact<PlayerRecord>(files_->users, n, kPlayerRecords, change, kAsRead,
                                [&](const PlayerRecord& rec, bool) {
                                  // Keeps the copy in memory of this node's own player equal to
                                  // what the change left in the record.
                                  if (n == currentPlayer) player = rec;
                                });
}

bool Store::TransactColony(int n, const Change<ColonyRecord>& change) {
  // The value record is written under the colony's lock, so it always matches the colony.
  return Transact<ColonyRecord>(
      files_->colonies, n, kSectorRecords, change,
      [](ColonyRecord& rec) { rec.owner = SanitizeOwner(rec.owner); },
      [&](const ColonyRecord& rec, bool written) {
        // A declined change leaves the value record alone, as the colony in the file is still the
        // old one.
        if (written) WriteRecord(files_->colonyValues, n, kSectorRecords, ValueOf(rec));
      });
}

bool Store::TransactDrone(int n, const Change<DroneRecord>& change) {
  // There is no copy of drones in memory and nobody to notify, so nothing is left to settle.
  return Transact<DroneRecord>(
      files_->drones, n, kSectorRecords, change,
      [](DroneRecord& rec) { rec.owner = SanitizeOwner(rec.owner); },
      [](const DroneRecord&, bool) {});
}

bool Store::TransactSector(int n, const Change<SectorRecord>& change) {
  // A sector number that maps to index 0 gives false without calling the change, where the other
  // transactions go through the record number check.
  if (Index(n) == 0) return false;
  PollSectorChanges();
  return Transact<SectorRecord>(files_->sectors, n, kSectorRecords, change, SanitizeWarps,
                                [&](const SectorRecord& rec, bool written) {
                                  // The copy in memory is replaced even when the change declines,
                                  // since the record was read fresh. Other nodes are told only
                                  // about a real write, and while the lock is still held.
                                  sectors_[std::size_t(n)] = rec;
                                  if (written) MarkSectorChanged(n);
                                });
}

// Follows the same steps as Transact by hand, because these records are raw bytes with no type to
// decode.
bool Store::TransactNodeBytes(int n, const Change<std::span<std::uint8_t, 80>>& change) {
  CheckRecordNumber(files_->nodes, n, kNodeRecords, "write");
  const std::uint64_t offset = std::uint64_t(n) * kNodeRecordSize;
  DataFile::RangeLock lock(files_->nodes, offset, kNodeRecordSize);
  std::array<std::uint8_t, kNodeRecordSize> bytes;
  files_->nodes.Read(offset, bytes);
  // The view refers to the local buffer, so edits go straight into the bytes written below. It
  // must not be kept after the change returns.
  std::span<std::uint8_t, 80> view(bytes);
  if (!change(view)) return false;
  files_->nodes.Write(offset, bytes);
  return true;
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
