#include "store/message_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "doorkit/program_end.h"
#include "store/file_owner.h"
#include "store/game_text.h"

namespace store {
namespace {
constexpr mode_t kFileMode = 0666;  // narrowed by the umask
// A file renamed away between a sender's open and its lock makes it try again; the
// receiver takes a file over at most once a poll, so a few tries always suffice.
constexpr int kAppendTries = 100;

[[noreturn]] void Fail(const std::string& path, const char* operation, int error) {
  throw doorkit::FatalFileError(path, operation, error);
}

// An open descriptor, closed (and so unlocked) on every way out.
class Descriptor {
 public:
  Descriptor(const std::string& path, int flags) {
    do {
      fd_ = ::open(path.c_str(), flags | O_CLOEXEC, kFileMode);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) Fail(path, flags & O_CREAT ? "append" : "open", errno);
    if (flags & O_CREAT) GiveToDirectoryOwner(path);
  }
  ~Descriptor() { ::close(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  void Lock(const std::string& path, int operation) {
    int result;
    do {
      result = ::flock(fd_, operation);
    } while (result != 0 && errno == EINTR);
    if (result != 0) Fail(path, "lock", errno);
  }
  bool Linked(const std::string& path) {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) Fail(path, "status of", errno);
    return st.st_nlink > 0;
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};
}  // namespace

void AppendMessageLine(const std::string& path, std::string_view line) {
  std::string bytes(line);
  bytes += "\r\n";
  for (int attempt = 0; attempt < kAppendTries; ++attempt) {
    Descriptor file(path, O_WRONLY | O_CREAT | O_APPEND);
    file.Lock(path, LOCK_SH);
    if (!file.Linked(path)) continue;  // taken over and read meanwhile
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(file.fd(), bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) Fail(path, "write", n < 0 ? errno : EIO);
      done += static_cast<std::size_t>(n);
    }
    return;
  }
  Fail(path, "append", EAGAIN);
}

bool TakeOverMessages(const std::string& waiting, const std::string& taken) {
  if (std::rename(waiting.c_str(), taken.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  Fail(waiting, "rename", errno);
}

std::vector<std::string> ReadAndRemoveMessages(const std::string& taken) {
  Descriptor file(taken, O_RDONLY);
  file.Lock(taken, LOCK_EX);
  auto lines = store::ReadTextLines(taken);
  if (!lines) Fail(taken, "read", errno);
  // Deleted while still locked: a sender that locks it after this sees it unlinked.
  if (::unlink(taken.c_str()) != 0) Fail(taken, "erase", errno);
  return std::move(*lines);
}

void RemoveMessages(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail(path, "erase", errno);
}

}  // namespace store
