// The queue and descriptor handling the port layers share.
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "doorkit/platform/caller_ports.h"

namespace doorkit {

namespace {

// A caller whose side has taken nothing for this long has gone.
constexpr int kStalledWriteMs = 60'000;
constexpr std::size_t kReadChunk = 512;

std::int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace

void StreamPort::Attach(int inFd, int outFd) {
  in_ = inFd;
  out_ = outFd;
  up_ = inFd >= 0 && outFd >= 0;
}

void StreamPort::Detach() {
  up_ = false;
  queued_.clear();
  wire_.clear();
}

void StreamPort::Send(std::string_view bytes) {
  if (up_) queued_.append(bytes);
}

ssize_t StreamPort::WriteSome(const char* data, std::size_t size) { return write(out_, data, size); }

void StreamPort::Flush() {
  if (!up_) return;
  if (!queued_.empty()) {
    Encode(queued_);
    queued_.clear();
  }
  WriteWire(true);
}

void StreamPort::SendReady() {
  if (!up_) return;
  if (!queued_.empty()) {
    Encode(queued_);
    queued_.clear();
  }
  WriteWire(false);
}

void StreamPort::WriteWire(bool wait) {
  std::size_t done = 0;
  while (done < wire_.size()) {
    const ssize_t n = WriteSome(wire_.data() + done, wire_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      stalledSince_ = -1;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      Detach();
      return;
    }
    // Full: wait for room, but not for ever.
    const std::int64_t now = MonotonicMs();
    if (stalledSince_ < 0) stalledSince_ = now;
    const std::int64_t left = stalledSince_ + kStalledWriteMs - now;
    if (left <= 0) {
      Detach();
      return;
    }
    if (!wait) break;
    pollfd fd{out_, POLLOUT, 0};
    if (poll(&fd, 1, static_cast<int>(left)) < 0 && errno != EINTR) {
      Detach();
      return;
    }
  }
  wire_.erase(0, done);
}

int StreamPort::Receive() {
  while (keysTaken_ == keys_.size()) {
    keys_.clear();
    keysTaken_ = 0;
    if (!up_) return -1;
    pollfd fd{in_, POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0) return -1;
    if ((fd.revents & POLLNVAL) != 0) {
      Detach();
      return -1;
    }
    char buffer[kReadChunk];
    const ssize_t n = read(in_, buffer, sizeof buffer);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return -1;
    if (n <= 0) {
      // End of input or a hang-up (EIO on a terminal whose other side has closed).
      Detach();
      return -1;
    }
    Decode(std::string_view(buffer, static_cast<std::size_t>(n)));
    // Bytes that were all protocol leave nothing: look again only if more is waiting.
    if (keys_.empty()) {
      pollfd more{in_, POLLIN, 0};
      if (poll(&more, 1, 0) <= 0) return -1;
    }
  }
  return static_cast<unsigned char>(keys_[keysTaken_++]);
}

void StreamPort::Deliver(std::string_view keys) {
  for (char c : keys) {
    const bool afterCr = lastCr_;
    lastCr_ = c == '\r';
    if (foldEnter_) {
      if (afterCr && (c == '\n' || c == '\0')) continue;
      if (c == '\n') c = '\r';
    }
    keys_ += c;
  }
}

}  // namespace doorkit
