#pragma once
// A process's intent journal (NODE<n>.JNL in the game directory): the after-images of an
// atomic unit's records go here in one write before any record is written, and the unit
// is marked done once all are. A process holds its journal's lock for as long as it
// runs, so a journal whose lock nobody holds and whose unit is not done belongs to a
// process that died in the middle of it; RollForwardJournals finishes such units.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "store/data_file.h"

namespace store {

// A record a unit changes: where it is, and its bytes before and after the unit.
struct StagedRecord {
  DataFile* file = nullptr;
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> before;
  std::vector<std::uint8_t> after;
};

// What a unit adds at the end of a news file. Where it goes (`offset`) is fixed under the
// file's tail lock before the journal is written, and the lock is held until it is there,
// so no other line or trim comes between.
struct StagedAppend {
  DataFile* file = nullptr;
  std::uint64_t recordSize = 1;
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> bytes;
};

// One write as the journal keeps it: the changed bytes of a record, at `offset` of the
// data file called `file`, before the unit and after it; or bytes to add at the end.
struct JournalWrite {
  std::string file;
  std::uint64_t identity = 0;  // the file's inode number then
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> before;
  std::vector<std::uint8_t> after;
  bool append = false;  // `after` went at `offset`, the end of the file then
  bool settled = false;  // a trim has put it into the file
  std::size_t settledAt = 0;  // where in the journal its settled mark is
};

class Journal {
 public:
  // Opens and locks NODE<node>.JNL, or NODE<node>.<k>.JNL when another running process
  // (the daily run, a second tool) holds that one. Fatal when none can be had.
  static Journal Open(const std::string& directory, int node, const LockWait* wait);
  Journal(Journal&&) = default;
  ~Journal() = default;

  // The unit is on its way: the changed bytes of every record, before and after, and the
  // bytes to append, stored in one go (and a data sync with `sync`). After this a kill
  // leaves a unit that the next start finishes. The journal is a shared mapping of its
  // file where the file system allows: the store and the done mark cost no system call.
  void Begin(std::span<const StagedRecord> records, std::span<const StagedAppend> appends, bool sync);
  void Begin(std::span<const StagedRecord> records, bool sync) { Begin(records, {}, sync); }
  // Every record of the unit is written.
  void Done();
  const std::string& path() const { return file_->path(); }

 private:
  explicit Journal(std::unique_ptr<DataFile> file) : file_(std::move(file)) {}
  std::unique_ptr<DataFile> file_;
  std::vector<std::uint8_t> buffer_;
  std::span<std::uint8_t> map_;
  bool unmappable_ = false;  // the file system would not map it: plain writes
};

// The unit a journal holds, if it is a whole one and not yet marked done.
std::optional<std::vector<JournalWrite>> PendingUnit(std::span<const std::uint8_t> journal);

// Finishes every unfinished unit in `directory` whose journal no running process holds:
// each record still as it was before the unit gets its after-image, under its record
// lock; one another process changed since is left alone. Sectors it wrote are marked
// changed for every node. Returns the number of units finished.
int RollForwardJournals(const std::string& directory, const LockWait* wait);

// Before a trim replaces `file` (NEWS.VTL or USERNEWS.VTL, locked whole by the caller):
// what a dead process's unfinished unit was to append to it is put at its end now, if it
// is not there yet, and marked settled in that journal, so that no roll-forward adds it
// again to the file that replaces this one. A journal still locked whose append is
// missing belongs to a process that is ending; its lock is waited for up to `wait`'s
// limit, then FilesBusy. `own` is the caller's own journal, left alone.
void SettleNewsAppends(const std::string& directory, DataFile& file, std::uint64_t recordSize,
                       const std::string& own, const LockWait* wait);

// Names a journal file can have.
bool IsJournalName(const std::string& name);

}  // namespace store
