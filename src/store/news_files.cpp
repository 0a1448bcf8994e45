#include "store/news_files.h"

#include "store/data_file.h"
#include "store/game_text.h"
#include "store/journal.h"
#include "store/store.h"

namespace store {
namespace {

constexpr const char* kNewsCopy = "NEWS.BAK";

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::uint64_t LockTail(DataFile& file, std::uint64_t recordSize) {
  for (;;) {
    file.ReopenIfReplaced();
    const std::uint64_t end = file.Size() / recordSize * recordSize;
    file.Lock(end, 0);
    // Locked on a file renamed away meanwhile (the reopen let that lock go): again.
    if (file.ReopenIfReplaced()) continue;
    // Grown before the lock was had: the lock must start at the end.
    if (file.Size() / recordSize * recordSize != end) {
      file.Unlock(end, 0);
      continue;
    }
    return end;
  }
}

void AppendAtTail(DataFile& file, std::span<const std::uint8_t> bytes, std::uint64_t recordSize) {
  const std::uint64_t end = LockTail(file, recordSize);
  try {
    file.Write(end, bytes);
  } catch (...) {
    file.Unlock(end, 0);
    throw;
  }
  file.Unlock(end, 0);
}

void WithWholeFileLocked(DataFile& file, const std::function<void()>& work) {
  for (;;) {
    file.ReopenIfReplaced();
    DataFile::RangeLock whole(file, 0, 0);
    if (file.ReopenIfReplaced()) continue;
    work();
    return;
  }
}

void AppendNewsLine(Store& s, std::string_view line) { s.AppendNewsLine(line); }

bool RewriteNewsLog(Store& s, const std::function<std::string(const std::vector<std::string>&)>& rewrite) {
  const std::string path = s.PathOf(kNewsLogFile);
  DataFile log(path, s.PathOf(kNewsCopy));
  if (!log.Open()) return false;
  WithWholeFileLocked(log, [&] {
    // What a dead node's unit was to add goes in before the cut, once.
    SettleNewsAppends(s.directory(), log, 1, s.JournalPath(), s.lockWait());
    const auto lines = ReadTextLines(path);
    const std::string text = rewrite(lines ? *lines : std::vector<std::string>{});
    // A copy of its own: closing `log` would let the lock go before the rename.
    DataFile copy(path, s.PathOf(kNewsCopy));
    copy.Create(Bytes(text));
    copy.CommitReplacing();
  });
  return true;
}

}  // namespace store
