#include "store/news_files.h"

#include "store/data_file.h"
#include "store/game_text.h"
#include "store/store.h"

namespace store {
namespace {

constexpr const char* kNewsCopy = "NEWS.BAK";

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

void AppendAtTail(DataFile& file, std::span<const std::uint8_t> bytes, std::uint64_t recordSize) {
  for (;;) {
    file.ReopenIfReplaced();
    DataFile::RangeLock tail(file, file.Size() / recordSize * recordSize, 0);
    // Locked on a file renamed away meanwhile (the reopen let that lock go): again.
    if (file.ReopenIfReplaced()) continue;
    file.Write(file.Size() / recordSize * recordSize, bytes);
    return;
  }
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

void AppendNewsLine(Store& s, std::string_view line) {
  DataFile log(s.PathOf(kNewsLogFile), s.PathOf(std::string(kNewsLogFile) + ".NEW" + std::to_string(s.nodeNumber())));
  if (!log.Open()) {
    log.Create({});
    log.Commit();  // or the log another node made meanwhile
  }
  std::string bytes(line);
  bytes += "\r\n";
  AppendAtTail(log, Bytes(bytes), 1);
}

bool RewriteNewsLog(Store& s, const std::function<std::string(const std::vector<std::string>&)>& rewrite) {
  const std::string path = s.PathOf(kNewsLogFile);
  DataFile log(path, s.PathOf(kNewsCopy));
  if (!log.Open()) return false;
  WithWholeFileLocked(log, [&] {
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
