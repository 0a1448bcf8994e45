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
  // Worked out from another record of the unit (a colony's value record): on its own
  // with that record it needs no journal.
  bool derived = false;
  std::vector<std::uint8_t> before;
  std::vector<std::uint8_t> after;
};

// One write as the journal keeps it: the changed bytes of a record, at `offset` of the
// data file called `file`, before the unit and after it.
struct JournalWrite {
  std::string file;
  std::uint64_t identity = 0;  // the file's inode number then
  std::uint64_t offset = 0;
  std::vector<std::uint8_t> before;
  std::vector<std::uint8_t> after;
};

class Journal {
 public:
  // Opens and locks NODE<node>.JNL, or NODE<node>.<k>.JNL when another running process
  // (the daily run, a second tool) holds that one. Fatal when none can be had.
  static Journal Open(const std::string& directory, int node, const LockWait* wait);
  Journal(Journal&&) = default;
  ~Journal() = default;

  // The unit is on its way: one write of the changed bytes of every record, before and
  // after (and a data sync with `sync`). After this a kill leaves a unit that the next
  // start finishes.
  void Begin(std::span<const StagedRecord> records, bool sync);
  // Every record of the unit is written.
  void Done();
  const std::string& path() const { return file_->path(); }

 private:
  explicit Journal(std::unique_ptr<DataFile> file) : file_(std::move(file)) {}
  std::unique_ptr<DataFile> file_;
  std::vector<std::uint8_t> buffer_;
};

// The unit a journal holds, if it is a whole one and not yet marked done.
std::optional<std::vector<JournalWrite>> PendingUnit(std::span<const std::uint8_t> journal);

// Finishes every unfinished unit in `directory` whose journal no running process holds:
// each record still as it was before the unit gets its after-image, under its record
// lock; one another process changed since is left alone. Sectors it wrote are marked
// changed for every node. Returns the number of units finished.
int RollForwardJournals(const std::string& directory, const LockWait* wait);

// Names a journal file can have.
bool IsJournalName(const std::string& name);

}  // namespace store
