/*
 * Writes the host's log lines to standard error and, if one is named, to a file. Line builds the
 * whole text first and takes the lock only to write it; Reopen changes the descriptor under the
 * same lock, so no thread writes to one that was just closed.
 */
#include "host/host_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>

namespace host {

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

}  // namespace

// The limit counts the bytes of the name, not of the result: one byte can become four characters.
std::string QuotedName(std::string_view name, std::size_t maxBytes) {
  if (name.size() > maxBytes) {
    // With a limit of 4, "abc" and a two-byte letter would be cut inside the letter; the cut steps
    // back to 3 and leaves "abc".
    std::size_t cut = maxBytes;
    // Back to the start of the character the cut would split.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name = name.substr(0, cut);
  }
  std::string out = "\"";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 32 || byte >= 127) {
      AppendEscaped(out, byte);
    } else {
      out += c;
    }
  }
  return out + "\"";
}

HostLog::HostLog(const std::string& path) {
  // With path_ left empty, Reopen has nothing to do and reports success.
  if (path.empty() || path == "-") return;
  path_ = path;
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  ok_ = fd_ >= 0;
}

bool HostLog::Reopen() {
  if (path_.empty()) return true;
  // The new file is opened before the old one is closed, so a failure leaves the log writing where
  // it did.
  const int fresh = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fresh < 0) return false;
  const std::lock_guard<std::mutex> guard(mutex_);
  if (fd_ >= 0) close(fd_);
  fd_ = fresh;
  ok_ = true;
  return true;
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
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 128) AppendEscaped(line, byte);
    else line += (byte < 32 || byte == 127) ? '?' : c;
  }
  line += '\n';
  const std::lock_guard<std::mutex> guard(mutex_);
  // One write per line: lines of several threads never interleave.
  if (fd_ >= 0 && write(fd_, line.data(), line.size()) < 0) ok_ = false;
  // A failure here leaves ok_ alone, which tells of the file only.
  if (write(STDERR_FILENO, line.data(), line.size()) < 0) return;
}

}  // namespace host
