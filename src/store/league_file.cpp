// LEAGUE.VTL on disk: read whole, replaced by a rename, changed under LEAGUE.LCK.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "doorkit/program_end.h"
#include "store/data_file.h"
#include "store/file_owner.h"
#include "store/league_table.h"

namespace store {
namespace {

constexpr mode_t kFileMode = 0666;  // narrowed by the umask
// Far more than the most boards the table keeps need.
constexpr off_t kMaxTableBytes = 1 << 20;

std::string In(const std::string& directory, const char* name) { return directory + "/" + name; }

[[noreturn]] void Fail(const std::string& path, const char* operation) {
  throw doorkit::FatalFileError(path, operation, errno);
}

void WriteAll(int fd, const std::string& path, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      Fail(path, "write");
    }
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

LeagueTable ReadLeagueTable(const std::string& gameDirectory) {
  const int fd = ::open(In(gameDirectory, kLeagueFile).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxTableBytes) {
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::pread(fd, text.data() + got, text.size() - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
  }
  ::close(fd);
  return ParseLeagueTable(text);
}

void WriteLeagueTable(const std::string& gameDirectory, const LeagueTable& table) {
  const std::string path = In(gameDirectory, kLeagueFile);
  const std::string fresh = path + ".new";
  const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
  if (fd < 0) Fail(fresh, "create");
  GiveToDirectoryOwner(gameDirectory, fresh);
  WriteAll(fd, fresh, FormatLeagueTable(table));
  if (::fsync(fd) != 0) {
    ::close(fd);
    Fail(fresh, "write");
  }
  ::close(fd);
  if (::rename(fresh.c_str(), path.c_str()) != 0) Fail(path, "replace");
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
