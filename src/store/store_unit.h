#pragma once
// What an open atomic unit holds: the record locks taken so far and the records changed,
// staged until the unit ends.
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
  std::vector<DataFile*> targets;       // the file of each staged write
  std::vector<JournalWrite> writes;     // file names, before- and after-images
  std::vector<int> sectors;             // sector records among them

  // A range already held by this unit is not locked again (nor unlocked early).
  void Lock(DataFile& file, std::uint64_t offset, std::uint64_t length) {
    for (const Held& held : locks)
      if (held.file == &file && held.offset == offset && held.length == length) return;
    file.Lock(offset, length);
    locks.push_back({&file, offset, length});
  }

  const JournalWrite* Staged(const DataFile& file, std::uint64_t offset) const {
    for (std::size_t i = 0; i < writes.size(); ++i)
      if (targets[i] == &file && writes[i].offset == offset) return &writes[i];
    return nullptr;
  }

  // The record as this unit sees it: its own staged change, or the file's bytes.
  void Read(DataFile& file, std::uint64_t offset, std::span<std::uint8_t> out) const {
    if (const JournalWrite* w = Staged(file, offset); w != nullptr && w->after.size() == out.size()) {
      std::copy(w->after.begin(), w->after.end(), out.begin());
      return;
    }
    file.Read(offset, out);
  }

  // `before` is the record as read from the file, used when it is staged the first time.
  void Stage(DataFile& file, std::uint64_t offset, std::span<const std::uint8_t> before,
             std::span<const std::uint8_t> after) {
    for (std::size_t i = 0; i < writes.size(); ++i)
      if (targets[i] == &file && writes[i].offset == offset) {
        writes[i].after.assign(after.begin(), after.end());
        return;
      }
    const std::string& path = file.path();
    const std::size_t slash = path.rfind('/');
    targets.push_back(&file);
    writes.push_back({slash == std::string::npos ? path : path.substr(slash + 1), offset,
                      {before.begin(), before.end()}, {after.begin(), after.end()}});
  }

  void Release() {
    for (auto it = locks.rbegin(); it != locks.rend(); ++it) it->file->Unlock(it->offset, it->length);
    locks.clear();
    targets.clear();
    writes.clear();
    sectors.clear();
    depth = 0;
  }
};

}  // namespace store
