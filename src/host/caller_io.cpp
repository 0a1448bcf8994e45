/*
 * Outgoing text collects in one buffer, while typed bytes go through a line editor whose echo is
 * written at once. Ask sends the prompt, then alternates between feeding the editor and polling
 * the caller's socket and the stop descriptor. Bytes typed beyond the finished line stay in
 * `typed_` for the next Ask.
 */
#include "host/caller_io.h"

#include <poll.h>

#include <cerrno>

namespace host {

namespace {

constexpr int kWriteMs = 10000;
constexpr std::size_t kMaxPending = 4096;

}  // namespace

CallerIo::~CallerIo() { Flush(); }

bool CallerIo::Say(std::string_view text) {
  for (const char c : text) {
    if (c == '\n') pending_ += '\r';
    pending_ += c;
  }
  // A caller who never reads cannot make the host hold more than a screenful.
  if (pending_.size() > kMaxPending) return Flush();
  return !gone_;
}

bool CallerIo::Flush() {
  if (gone_) return false;
  if (pending_.empty()) return true;
  gone_ = !stream_.Write(pending_, kWriteMs);
  pending_.clear();
  return !gone_;
}

std::optional<std::string> CallerIo::Ask(std::string_view prompt, std::size_t maxLength, bool secret) {
  if (!Say(prompt) || !Flush()) return std::nullopt;
  editor_.Start(maxLength, secret);
  for (;;) {
    std::string echo;
    std::size_t used = 0;
    bool done = false;
    while (!done && used < typed_.size()) done = editor_.Feed(typed_[used++], echo);
    typed_.erase(0, used);
    if (!echo.empty() && !stream_.Write(echo, kWriteMs)) return std::nullopt;
    if (done) return editor_.line();
    // Whatever the transport already holds is taken before waiting on the socket.
    if (!stream_.ReadAvailable(typed_)) return std::nullopt;
    if (!typed_.empty()) continue;
    pollfd fds[2] = {{stream_.socket(), POLLIN, 0}, {stopFd_, POLLIN, 0}};
    // After EINTR both revents are still the zeros set above, so the loop simply reads and polls
    // again.
    if (poll(fds, 2, -1) < 0 && errno != EINTR) return std::nullopt;
    if (fds[1].revents != 0) return std::nullopt;
    if ((fds[0].revents & (POLLERR | POLLNVAL)) != 0) return std::nullopt;
  }
}

bool CallerIo::Pause(int ms) {
  if (!Flush()) return false;
  pollfd stop{stopFd_, POLLIN, 0};
  // 0 means the time passed without a stop; a poll error counts as stopped.
  return poll(&stop, 1, ms) == 0;
}

}  // namespace host
