#include "host/host_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>

namespace host {

HostLog::HostLog(const std::string& path) {
  if (path.empty() || path == "-") return;
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  ok_ = fd_ >= 0;
}

HostLog::~HostLog() {
  if (fd_ >= 0) close(fd_);
}

void HostLog::Line(std::string_view text) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
  std::string line = stamp;
  // A caller's bytes never make a line of their own or move the cursor.
  for (const char c : text) line += (static_cast<unsigned char>(c) < 32 || c == 127) ? '?' : c;
  line += '\n';
  const std::lock_guard<std::mutex> guard(mutex_);
  // One write per line: lines of several threads never interleave.
  if (fd_ >= 0 && write(fd_, line.data(), line.size()) < 0) ok_ = false;
  if (write(STDERR_FILENO, line.data(), line.size()) < 0) return;
}

}  // namespace host
