#pragma once
// What an open atomic unit holds: the record locks taken so far, the records changed and
// the news to append, staged until the unit ends. The storage is kept from unit to unit.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "store/data_file.h"
#include "store/journal.h"
#include "store/store.h"

namespace store {

struct UnitState {
  struct Held {
    DataFile* file;
    std::uint64_t offset;
    std::uint64_t length;
  };

  int depth = 0;
  std::vector<Held> locks;
  std::vector<StagedRecord> staged;  // the first `count` are this unit's
  std::size_t count = 0;
  std::vector<int> sectors;  // sector records among them
  bool positionsMoved = false;  // a player position among them
  std::vector<std::uint8_t> playerNews;  // records for the end of USERNEWS.VTL
  std::vector<std::uint8_t> newsLines;  // lines for the end of NEWS.VTL
  // For writing records that lie next to each other in one go.
  std::vector<std::size_t> order;
  std::vector<std::uint8_t> joined;

  std::span<const StagedRecord> writes() const { return {staged.data(), count}; }

  // A range already held by this unit is not locked again (nor unlocked early).
  void Lock(DataFile& file, std::uint64_t offset, std::uint64_t length) {
    for (const Held& held : locks)
      if (held.file == &file && held.offset == offset && held.length == length) return;
    file.Lock(offset, length);
    locks.push_back({&file, offset, length});
  }

  StagedRecord* Staged(const DataFile& file, std::uint64_t offset) {
    for (std::size_t i = 0; i < count; ++i)
      if (staged[i].file == &file && staged[i].offset == offset) return &staged[i];
    return nullptr;
  }

  // The record as this unit sees it: its own staged change, or the file's bytes.
  void Read(DataFile& file, std::uint64_t offset, std::span<std::uint8_t> out) {
    if (const StagedRecord* w = Staged(file, offset); w != nullptr && w->after.size() == out.size()) {
      std::copy(w->after.begin(), w->after.end(), out.begin());
      return;
    }
    file.Read(offset, out);
  }

  // `before` is the record as it is in the file, kept when it is staged the first time.
  void Stage(DataFile& file, std::uint64_t offset, std::span<const std::uint8_t> before,
             std::span<const std::uint8_t> after) {
    if (StagedRecord* w = Staged(file, offset)) {
      w->after.assign(after.begin(), after.end());
      return;
    }
    if (count == staged.size()) staged.emplace_back();
    StagedRecord& w = staged[count++];
    w.file = &file;
    w.offset = offset;
    w.before.assign(before.begin(), before.end());
    w.after.assign(after.begin(), after.end());
  }

  void Release() {
    for (auto it = locks.rbegin(); it != locks.rend(); ++it) it->file->Unlock(it->offset, it->length);
    locks.clear();
    count = 0;
    sectors.clear();
    positionsMoved = false;
    playerNews.clear();
    newsLines.clear();
    depth = 0;
  }
};

}  // namespace store
