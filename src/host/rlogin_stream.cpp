/*
 * Reads an rlogin opening from a socket, then serves the caller as plain bytes. ReadHello gathers
 * input through ReadAvailable and parses the whole buffer again after each read, until the opening
 * is complete or bad. Bytes beyond it wait in early_, which the next ReadAvailable hands out
 * first.
 */
#include "host/rlogin_stream.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>

#include "host/account_name.h"
#include "host/socket_io.h"
#include "host/terminal_kind.h"

namespace host {

namespace {

// Each of the three names; more is no rlogin client.
constexpr std::size_t kMaxField = 256;
// At 2048 bytes a chunk, one ReadAvailable takes at most 32768 bytes from the socket.
constexpr int kMaxChunks = 16;

}  // namespace

HelloState ParseRloginHello(const std::string& bytes, RloginHello& hello, std::size_t& used) {
  if (bytes.empty()) return HelloState::kNeedMore;
  if (bytes[0] != '\0') return HelloState::kBad;
  std::string fields[3];
  std::size_t at = 1;
  for (std::string& field : fields) {
    const std::size_t end = bytes.find('\0', at);
    // A field without its ending zero may still be arriving, so more is awaited until over 256
    // bytes of it are here.
    if (end == std::string::npos) return bytes.size() - at > kMaxField ? HelloState::kBad : HelloState::kNeedMore;
    if (end - at > kMaxField) return HelloState::kBad;
    field = bytes.substr(at, end - at);
    at = end + 1;
  }
  hello.clientUser = fields[0];
  hello.serverUser = fields[1];
  // Without a slash, find gives npos and substr keeps the whole field: "ansi/38400" becomes
  // "ansi", "xterm" stays as it is.
  hello.terminal = fields[2].substr(0, fields[2].find('/'));
  used = at;
  return HelloState::kDone;
}

std::string RloginCallerName(const RloginHello& hello, bool passwordFirst) {
  // Here clientUser holds the password, so an empty second field stays empty instead of falling
  // back to the first.
  if (passwordFirst) return hello.serverUser;
  return hello.serverUser.empty() ? hello.clientUser : hello.serverUser;
}

std::string TaggedName(std::string_view name, std::string_view tag) {
  return std::string(name) + "@" + std::string(tag);
}

// The 1 is for the "@"; the tag "ABC" takes four characters in all.
std::size_t MaxNameBeforeTag(std::string_view tag) { return kMaxAccountName - 1 - tag.size(); }

bool RloginStream::ReadHello(int timeoutMs, int stopFd) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string bytes;
  for (;;) {
    std::size_t used = 0;
    switch (ParseRloginHello(bytes, hello_, used)) {
      case HelloState::kBad:
        return false;
      case HelloState::kDone: {
        early_ = bytes.substr(used);
        const TerminalKind kind = KindOfTerminal(hello_.terminal);
        terminal_.type = hello_.terminal.substr(0, 40);
        terminal_.utf8 = kind.utf8;
        terminal_.ansi = kind.ansi;
        return SendWithin(socket_, std::string_view("\0", 1), timeoutMs);
      }
      case HelloState::kNeedMore:
        break;
    }
    // The deadline covers all reads together, so a caller sending one byte at a time gains no
    // extra time.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fds[2] = {{socket_, POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
    if (fds[1].revents != 0) return false;
    if (fds[0].revents != 0 && !ReadAvailable(bytes)) return false;
  }
}

bool RloginStream::ReadAvailable(std::string& out) {
  out += early_;
  early_.clear();
  char buffer[2048];
  // A caller who never stops sending is read in bounded helpings.
  for (int chunks = 0; chunks < kMaxChunks; ++chunks) {
    const ssize_t n = recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n == 0) return false;
    // Nothing waiting, or an interrupted read, is not the end of the call: the answer is true with
    // nothing added.
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    out.append(buffer, static_cast<std::size_t>(n));
    if (static_cast<std::size_t>(n) < sizeof buffer) return true;
  }
  return true;
}

bool RloginStream::Write(std::string_view bytes, int timeoutMs) { return SendWithin(socket_, bytes, timeoutMs); }

void RloginStream::PrepareHandOver() { SetBlocking(socket_, true); }

}  // namespace host
