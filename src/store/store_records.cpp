// Record access on the shared files: every read goes to the file, every write goes out
// at once, nothing is cached across calls.
#include <string>
#include <vector>

#include "doorkit/text_helpers.h"
#include "store/game_config.h"
#include "store/journal.h"
#include "store/news_files.h"
#include "store/record_blocks.h"
#include "store/store.h"
#include "store/store_files.h"
#include "store/store_unit.h"

namespace store {
namespace {
// Inside a unit a record reads as the unit has changed it so far.
template <typename Record>
void ReadInUnit(UnitState& unit, DataFile& file, int n, int count, Record& rec) {
  // This must come before the offset is computed: a negative n cast to an unsigned 64-bit number
  // would become a huge offset.
  CheckRecordNumber(file, n, count, "read");
  std::array<std::uint8_t, Record::kEncodedSize> bytes;
  unit.Read(file, static_cast<std::uint64_t>(n) * Record::kEncodedSize, bytes);
  rec.Decode(bytes);
}
}  // namespace

void Store::ReadPlayer(int n, PlayerRecord& rec) {
  ReadInUnit(*unit_, files_->users, n, kPlayerRecords, rec);
}

void Store::WritePlayer(int n, const PlayerRecord& rec) {
  WriteRecord(files_->users, n, kPlayerRecords, rec);
}

void Store::LoadCurrentPlayer() { ReadPlayer(currentPlayer, player); }

void Store::SaveCurrentPlayer() { WritePlayer(currentPlayer, player); }

// Goes through ReadPlayer, so inside a unit it gives the alias as the unit has changed it so far,
// and a number outside the file throws.
std::string Store::PlayerName(int n) {
  PlayerRecord rec;
  ReadPlayer(n, rec);
  return doorkit::ProperName(rec.alias.str());
}

// The owner is corrected only in the caller's copy; the file keeps what it holds until the record
// is written back.
void Store::ReadColony(int n, ColonyRecord& rec) {
  ReadInUnit(*unit_, files_->colonies, n, kSectorRecords, rec);
  rec.owner = SanitizeOwner(rec.owner);
}

ColonyValueRecord Store::ValueOf(const ColonyRecord& rec) const {
  ColonyValueRecord value;
  value.name = rec.name;
  // config_ stays null until OpenAll sets it, so a store used before that values colonies with the
  // torpedo cost of a default GameConfig.
  value.value = ColonyValue(rec, config_ != nullptr ? config_->torpedoCost
                                                    : GameConfig{}.torpedoCost);
  value.owner = rec.owner;
  return value;
}

// Writes two files: the colony, then the value derived from it. Changing one without the other
// would leave COLVAL.VTL disagreeing with COLONY.VTL.
void Store::WriteColony(int n, const ColonyRecord& rec) {
  WriteRecord(files_->colonies, n, kSectorRecords, rec);
  WriteRecord(files_->colonyValues, n, kSectorRecords, ValueOf(rec));
}

// Recomputes the value from the colony record and stores it, so the next ReadColonyValue finds a
// non-zero value and need not compute it again.
void Store::RefreshColonyValue(int n, ColonyValueRecord& out) {
  ColonyRecord rec;
  ReadColony(n, rec);
  out = ValueOf(rec);
  WriteRecord(files_->colonyValues, n, kSectorRecords, out);
}

// A read that may write: a stored value of 0 sends it through RefreshColonyValue, which replaces
// all of `out` and updates the file.
void Store::ReadColonyValue(int n, ColonyValueRecord& out) {
  ReadRecord(files_->colonyValues, n, kSectorRecords, out);
  out.owner = SanitizeOwner(out.owner);
  // Every computed value includes the 70000 base, so 0 means never computed.
  if (out.value == 0) RefreshColonyValue(n, out);
}

namespace {

// Shared pass behind the three Scan methods. `fix` corrects each decoded record before `each` sees
// it; an empty `wanted` accepts every record.
template <typename Record, typename Fix>
void ScanRecords(DataFile& file, int count, int first, int last, Fix fix,
                 const std::function<void(int, const Record&)>& each,
                 const std::function<bool(int)>& wanted = {}) {
  // An empty range ends here, ahead of the number checks, so first 251 with last 250 is a quiet
  // no-op on the player file instead of an error.
  if (first > last) return;
  CheckRecordNumber(file, first, count, "read");
  CheckRecordNumber(file, last, count, "read");
  ForEachRecordBlock(
      Record::kEncodedSize, first, last + 1,
      [&file](std::uint64_t offset, std::span<std::uint8_t> out) { file.Read(offset, out); },
      [&](int n, std::span<const std::uint8_t> bytes) {
        // The block has already been read by now; a refused record saves only its decoding and the
        // callback.
        if (wanted && !wanted(n)) return;
        Record rec;
        rec.Decode(bytes.first<Record::kEncodedSize>());
        fix(rec);
        each(n, rec);
      });
}

}  // namespace

void Store::ScanPlayers(int first, int last,
                        const std::function<void(int, const PlayerRecord&)>& each,
                        const std::function<bool(int)>& wanted) {
  ScanRecords<PlayerRecord>(files_->users, kPlayerRecords, first, last, [](PlayerRecord&) {}, each,
                            wanted);
}

void Store::ScanColonies(int first, int last,
                         const std::function<void(int, const ColonyRecord&)>& each,
                         const std::function<bool(int)>& wanted) {
  ScanRecords<ColonyRecord>(
      files_->colonies, kSectorRecords, first, last,
      [](ColonyRecord& rec) { rec.owner = SanitizeOwner(rec.owner); }, each, wanted);
}

void Store::ScanColonyValues(int first, int last,
                             const std::function<void(int, const ColonyValueRecord&)>& each) {
  ScanRecords<ColonyValueRecord>(
      files_->colonyValues, kSectorRecords, first, last,
      [](ColonyValueRecord& rec) { rec.owner = SanitizeOwner(rec.owner); }, each);
}

void Store::ReadDrone(int n, DroneRecord& rec) {
  ReadInUnit(*unit_, files_->drones, n, kSectorRecords, rec);
  rec.owner = SanitizeOwner(rec.owner);
}

void Store::WriteDrone(int n, const DroneRecord& rec) {
  WriteRecord(files_->drones, n, kSectorRecords, rec);
}

namespace {
// The count includes the header, record 0, and the division drops an incomplete record at the end.
// A file of three whole records counts 3, and its news is numbered 1 and 2.
int NewsCount(DataFile& file) {
  return static_cast<int>(file.Size() / PlayerNewsRecord::kEncodedSize);
}
}  // namespace

// Reopens first, since a handle opened before a cut would still give the size of the replaced
// file.
int Store::PlayerNewsCount() {
  files_->playerNews.ReopenIfReplaced();
  return NewsCount(files_->playerNews);
}

void Store::ReadPlayerNews(int n, PlayerNewsRecord& rec) {
  ReadRecord(files_->playerNews, n, NewsCount(files_->playerNews), rec);
}

// The limit is one past the count so that a record can be added at the end: with 3 records, n = 3
// writes a fourth and n = 4 throws.
void Store::WritePlayerNews(int n, const PlayerNewsRecord& rec) {
  WriteRecord(files_->playerNews, n, NewsCount(files_->playerNews) + 1, rec);
}

bool Store::UpdatePlayerNews(int n, const std::function<bool(PlayerNewsRecord&)>& change) {
  constexpr std::size_t kSize = PlayerNewsRecord::kEncodedSize;
  DataFile& file = files_->playerNews;
  // Done before locking, so that the lock is taken on the file now under the name and not on one
  // already replaced. It is repeated once the lock is held, because a cut can happen during the
  // wait.
  file.ReopenIfReplaced();
  const std::uint64_t offset = std::uint64_t(n) * kSize;
  DataFile::RangeLock lock(file, offset, kSize);
  // Cut meanwhile: record n is another one now, or none.
  if (file.ReopenIfReplaced() || n < 1 || n >= NewsCount(file)) return false;
  PlayerNewsRecord rec;
  // Read only after the lock is held, so `change` works on the current record and not on a copy
  // from before the wait.
  ReadRecord(file, n, NewsCount(file), rec);
  if (!change(rec)) return false;
  WriteRecord(file, n, NewsCount(file), rec);
  return true;
}

void Store::AppendPlayerNews(const PlayerNewsRecord& rec) {
  std::array<std::uint8_t, PlayerNewsRecord::kEncodedSize> bytes;
  rec.Encode(bytes);
  AppendNews(false, bytes);
}

void Store::AppendNewsLine(std::string_view line) {
  std::vector<std::uint8_t> bytes(line.begin(), line.end());
  bytes.push_back('\r');
  bytes.push_back('\n');
  AppendNews(true, bytes);
}

// Builds the new contents in memory under the whole-file lock, then swaps them in. Kept records
// are renumbered without gaps: if 2 and 4 of 1..5 are dropped, 1, 3 and 5 become 1, 2 and 3.
void Store::ReplacePlayerNews(const std::function<bool(const PlayerNewsRecord&)>& keep) {
  constexpr std::size_t kSize = PlayerNewsRecord::kEncodedSize;
  WithWholeFileLocked(files_->playerNews, [&] {
    // What a dead node's unit was to add goes in before the cut, once.
    SettleNewsAppends(directory_, files_->playerNews, kSize, journal_ ? journal_->path() : "", lockWait_.get());
    // Starts with one record's room for the header, so the kept records begin at number 1.
    std::vector<std::uint8_t> bytes(kSize);
    PlayerNewsRecord{}.Encode(std::span<std::uint8_t, kSize>(bytes));
    ForEachPlayerNews(1, [&](int, PlayerNewsRecord& rec) {
      if (!keep(rec)) return;
      const std::size_t at = bytes.size();
      bytes.resize(at + kSize);
      // The address is taken after the resize, which may move the buffer.
      rec.Encode(std::span<std::uint8_t, kSize>(bytes.data() + at, kSize));
    });
    DataFile fresh(PathOf("USERNEWS.VTL"), PathOf("USERNEWS.BAK"));
    fresh.Create(bytes);
    fresh.CommitReplacing();
  });
  // The store's own handle was opened on the old file, so it is opened again by name to reach the
  // new one.
  if (!files_->playerNews.Open())
    throw doorkit::FatalFileError(files_->playerNews.path(), "open", ENOENT);
}

// The end is fixed when the pass starts, so records appended during it are not visited. `each`
// gets a decoded copy, and changes to it do not reach the file; UpdatePlayerNews is the way to
// store them.
void Store::ForEachPlayerNews(int first,
                              const std::function<void(int, PlayerNewsRecord&)>& each) {
  constexpr std::size_t kSize = PlayerNewsRecord::kEncodedSize;
  DataFile& file = files_->playerNews;
  ForEachRecordBlock(
      kSize, first, PlayerNewsCount(),
      [&file](std::uint64_t offset, std::span<std::uint8_t> out) { file.Read(offset, out); },
      [&each](int n, std::span<const std::uint8_t> bytes) {
        PlayerNewsRecord rec;
        rec.Decode(bytes.first<kSize>());
        each(n, rec);
      });
}

// Reads straight from the file, without decoding. Node 3 starts at byte 240, since node 0 has a
// record too.
void Store::ReadNodeBytes(int n, std::span<std::uint8_t, 80> out) {
  CheckRecordNumber(files_->nodes, n, kNodeRecords, "read");
  files_->nodes.Read(std::uint64_t(n) * kNodeRecordSize, out);
}

void Store::WriteNodeBytes(int n, std::span<const std::uint8_t, 80> in) {
  CheckRecordNumber(files_->nodes, n, kNodeRecords, "write");
  files_->nodes.Write(std::uint64_t(n) * kNodeRecordSize, in);
}

}  // namespace store
