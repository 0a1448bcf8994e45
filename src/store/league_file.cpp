// LEAGUE.VTL on disk: read whole, replaced by a rename, changed under LEAGUE.LCK.
#include <chrono>
#include <span>
#include <string>

#include "store/data_file.h"
#include "store/league_table.h"

namespace store {
namespace {

// Far more than the most boards the table keeps need.
constexpr std::uint64_t kMaxTableBytes = 1 << 20;

std::string In(const std::string& directory, const char* name) { return directory + "/" + name; }

}  // namespace

LeagueTable ReadLeagueTable(const std::string& gameDirectory) {
  const std::string path = In(gameDirectory, kLeagueFile);
  DataFile file(path, path + ".new");
  if (!file.OpenForReading()) return {};
  // Replaced whole by a rename, so the open file is always a whole table.
  const std::uint64_t size = file.Size();
  if (size > kMaxTableBytes) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  file.Read(0, std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()));
  return ParseLeagueTable(text);
}

void WriteLeagueTable(const std::string& gameDirectory, const LeagueTable& table) {
  const std::string path = In(gameDirectory, kLeagueFile);
  const std::string text = FormatLeagueTable(table);
  DataFile file(path, path + ".new");
  file.Create(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  file.CommitReplacing();
}

std::optional<LeagueLock> LeagueLock::Acquire(const std::string& gameDirectory, int waitMs) {
  auto file = std::make_unique<DataFile>(In(gameDirectory, kLeagueLockFile), "");
  file->OpenOrMake();
  const LockWait wait{std::chrono::milliseconds(waitMs), {}};
  if (!RetryUntilDeadline(&wait, [&file] { return file->TryLock(0, 1); })) return std::nullopt;
  return LeagueLock(std::move(file));
}

LeagueLock::LeagueLock(std::unique_ptr<DataFile> file) : file_(std::move(file)) {}
LeagueLock::~LeagueLock() = default;

}  // namespace store
