// backup DEST: a copy of a game that may be running. The shared data files and the
// game's own message files are read at one moment, while holding a read lock on every
// one of them at once, so no record transaction is half in the copy; the rest (control
// files, texts, logs, the message area) is copied as it is. Files that only live for a
// moment (markers, node messages, lock files, files being built) are skipped.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "admin/command_helpers.h"
#include "admin/game_files.h"
#include "doorkit/text_helpers.h"

namespace admin {
namespace {

namespace fs = std::filesystem;

// Long enough for any record transaction of eight busy nodes to let go.
constexpr auto kLockDeadline = std::chrono::seconds(10);
constexpr int kRetryMs = 5;

// A file read under a lock taken with the others.
struct LockedFile {
  fs::path from;
  fs::path to;
  int fd = -1;
  std::vector<char> bytes;
};

class LockedFiles {
 public:
  ~LockedFiles() {
    for (LockedFile& f : files_)
      if (f.fd >= 0) ::close(f.fd);
  }
  bool Add(const fs::path& from, const fs::path& to, std::string& error) {
    LockedFile file{from, to, -1, {}};
    do {
      file.fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    } while (file.fd < 0 && errno == EINTR);
    if (file.fd < 0) {
      error = from.string() + ": cannot open: " + std::strerror(errno);
      return false;
    }
    files_.push_back(std::move(file));
    return true;
  }
  // Takes every lock without waiting while holding another, so it can never deadlock
  // with a node that holds one record and waits for the next: all or none, again
  // until the deadline.
  bool LockAll() {
    const auto deadline = std::chrono::steady_clock::now() + kLockDeadline;
    for (;;) {
      std::size_t held = 0;
      while (held < files_.size() && Lock(files_[held].fd, F_RDLCK)) ++held;
      if (held == files_.size()) return true;
      for (std::size_t i = 0; i < held; ++i) Lock(files_[i].fd, F_UNLCK);
      if (std::chrono::steady_clock::now() >= deadline) return false;
      ::poll(nullptr, 0, kRetryMs);
    }
  }
  bool ReadAll(std::string& error) {
    for (LockedFile& f : files_) {
      char buffer[65536];
      for (;;) {
        const ssize_t got = ::pread(f.fd, buffer, sizeof buffer, static_cast<off_t>(f.bytes.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
          error = f.from.string() + ": cannot read: " + std::strerror(errno);
          return false;
        }
        if (got == 0) break;
        f.bytes.insert(f.bytes.end(), buffer, buffer + got);
      }
    }
    for (LockedFile& f : files_) {
      Lock(f.fd, F_UNLCK);
      ::close(f.fd);
      f.fd = -1;
    }
    return true;
  }
  const std::vector<LockedFile>& files() const { return files_; }

 private:
  static bool Lock(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    int result;
    do {
      result = ::fcntl(fd, F_OFD_SETLK, &lock);
    } while (result != 0 && errno == EINTR);
    return result == 0;
  }
  std::vector<LockedFile> files_;
};

bool Matches(const std::string& upper, const char* prefix, const char* suffix) {
  return upper.starts_with(prefix) && upper.ends_with(suffix);
}

// Files that mean something only while the game runs, or are half made.
bool Skipped(const fs::path& name) {
  const std::string upper = doorkit::UpperCase(name.filename().string());
  if (Matches(upper, "SMCHG", ".VTL") || Matches(upper, "USCHG", ".VTL") || Matches(upper, "NODEMSG", ".VTL") ||
      Matches(upper, "NODEMSG", ".TAK"))
    return true;
  if (upper.ends_with(".LCK") || upper.ends_with(".SLOT") || upper.ends_with(".BAK")) return true;
  // A data file being created: COLONY.VTL.NEW3 and the like.
  const std::size_t pending = upper.rfind(".NEW");
  return pending != std::string::npos && pending + 4 < upper.size() &&
         std::all_of(upper.begin() + static_cast<std::ptrdiff_t>(pending + 4), upper.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

bool WriteFile(const fs::path& to, const std::vector<char>& bytes, const fs::path& modeFrom, std::string& error) {
  std::error_code made;
  fs::create_directories(to.parent_path(), made);
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    error = to.string() + ": cannot write";
    return false;
  }
  struct stat info {};
  if (::stat(modeFrom.c_str(), &info) == 0) ::chmod(to.c_str(), info.st_mode & 07777);
  return true;
}

// Copies the tree under `from` into `to`, leaving out the skipped files, the locked
// files already copied, `dest` itself and the folders of old galaxies `reset` left.
// A file that vanishes meanwhile is no error: the game deleted it.
bool CopyTree(const fs::path& from, const fs::path& to, const fs::path& dest, const std::vector<fs::path>& done,
              int& count, std::string& error) {
  std::error_code ec;
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path path = it->path();
    std::error_code same;
    if (fs::equivalent(path, dest, same)) continue;
    const fs::file_status status = it->symlink_status(ec);
    if (ec) {
      ec.clear();
      continue;
    }
    if (fs::is_directory(status)) {
      if (path.filename().string().starts_with("reset-")) continue;
      fs::create_directories(to / path.filename(), ec);
      if (ec || !CopyTree(path, to / path.filename(), dest, done, count, error)) {
        if (error.empty()) error = (to / path.filename()).string() + ": " + ec.message();
        return false;
      }
      continue;
    }
    if (!fs::is_regular_file(status) || Skipped(path)) continue;
    if (std::find(done.begin(), done.end(), fs::weakly_canonical(path)) != done.end()) continue;
    std::error_code copied;
    fs::copy_file(path, to / path.filename(), fs::copy_options::overwrite_existing, copied);
    if (copied == std::errc::no_such_file_or_directory && !fs::exists(path)) continue;
    if (copied) {
      error = path.string() + ": cannot copy: " + copied.message();
      return false;
    }
    ++count;
  }
  if (ec) {
    error = from.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

int BackupCommand(const Context& c) {
  if (c.line.words.size() != 1) return c.Usage("backup DEST: the folder to copy the game into");
  if (auto refusal = RefuseDirectory(c.directory(), true)) return c.Refuse(*refusal);
  const fs::path game = fs::weakly_canonical(c.directory());
  const fs::path dest = fs::weakly_canonical(c.line.words[0]);
  std::error_code ec;
  if (fs::exists(dest, ec) && !(fs::is_directory(dest, ec) && fs::is_empty(dest, ec)))
    return c.Refuse(dest.string() + " already holds something; name a new or empty folder");
  fs::create_directories(dest, ec);
  if (ec) return c.Refuse(dest.string() + ": " + ec.message());

  const store::GameConfig config = ReadGameConfigOf(c.directory());
  const fs::path messages = fs::weakly_canonical(config.messageDir);
  const auto [rel, inside] = [&] {
    const fs::path r = messages.lexically_relative(game);
    return std::pair{r, !r.empty() && *r.begin() != ".."};
  }();
  // A message area outside the game directory goes into the folder msgpath/.
  const fs::path messagesTo = inside ? dest / rel : dest / "msgpath";

  LockedFiles locked;
  std::string error;
  for (const DataFileLayout& layout : DataFiles())
    if (!locked.Add(game / layout.name, dest / layout.name, error)) return c.Refuse(error);
  for (const char* name : {"NEWVTL.IDX", "NEWVTL.BDY"})
    if (fs::exists(messages / name, ec) && !locked.Add(messages / name, messagesTo / name, error))
      return c.Refuse(error);
  if (!locked.LockAll())
    return c.Refuse("the data files stayed locked for " + std::to_string(kLockDeadline.count()) +
                    " seconds; nothing copied (is a process stopped while holding a record?)");
  if (!locked.ReadAll(error)) return c.Refuse(error);
  std::vector<fs::path> done;
  int count = 0;
  for (const LockedFile& f : locked.files()) {
    // Nobody is on in a restored game: the presence records go into the copy empty.
    std::vector<char> bytes = f.bytes;
    if (f.from.filename() == "NODES.VTL") std::fill(bytes.begin(), bytes.end(), '\0');
    if (!WriteFile(f.to, bytes, f.from, error)) return c.Refuse(error);
    done.push_back(fs::weakly_canonical(f.from));
    ++count;
  }
  if (!CopyTree(game, dest, dest, done, count, error)) return c.Refuse(error);
  if (!inside && fs::is_directory(messages, ec)) {
    fs::create_directories(messagesTo, ec);
    if (!CopyTree(messages, messagesTo, dest, done, count, error)) return c.Refuse(error);
  }
  c.out << "Backup of " << game.string() << " in " << dest.string() << ": " << count
        << " files, the data files read at one moment under the game's locks.\n";
  if (!inside)
    c.out << "The message area " << messages.string() << " is in " << messagesTo.string()
          << "; copy it back there on a restore.\n";
  return kOk;
}

}  // namespace admin
