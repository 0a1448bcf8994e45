/*
 * Binds one TCP listening socket to a numeric address and takes connections from it. Open has to
 * succeed before Accept, since fd_ is -1 until then. The listening socket closes with the object,
 * while an accepted descriptor belongs to whoever called Accept.
 */
#include "host/listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

namespace {

constexpr int kBacklog = 64;

// A caller whose line died without a word is noticed within minutes, not hours.
void KeepAlive(int fd) {
  const int on = 1;
  // The first probe goes out after 120 silent seconds, then four at 30-second steps: a dead line
  // is given up after about 120 + 4 * 30 = 240 seconds.
  const int idle = 120;
  const int interval = 30;
  const int count = 4;
  setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

}  // namespace

Listener::~Listener() {
  if (fd_ >= 0) close(fd_);
}

bool Listener::Open(std::string& error) {
  // sockaddr_storage has room and alignment for either family; `size` later tells bind which one
  // was filled in.
  sockaddr_storage address{};
  socklen_t size = 0;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
  if (inet_pton(AF_INET, endpoint_.address.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<std::uint16_t>(endpoint_.port));
    size = sizeof *v4;
  } else if (inet_pton(AF_INET6, endpoint_.address.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<std::uint16_t>(endpoint_.port));
    size = sizeof *v6;
  } else {
    error = "not a numeric address: " + endpoint_.address;
    return false;
  }
  const std::string where = std::string(ProtocolName(protocol_)) + " on " + endpoint_.address + " port " +
                            std::to_string(endpoint_.port);
  fd_ = socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    error = where + ": " + std::strerror(errno);
    return false;
  }
  const int on = 1;
  // This has to be set before bind, so that a restarted host can take its port again while old
  // connections linger in TIME_WAIT.
  setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd_, kBacklog) != 0) {
    // The text is made before close, which may change errno.
    error = where + ": " + std::strerror(errno);
    close(fd_);
    // Back to -1, or the destructor would close a number that may by then belong to something
    // else.
    fd_ = -1;
    return false;
  }
  return true;
}

int Listener::Accept() {
  for (;;) {
    // The flags are set within the call itself, so a door started by another thread at that moment
    // cannot inherit the descriptor.
    const int fd = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0) {
      KeepAlive(fd);
      // Every screen goes out as one send; none waits for the client's delayed ACK.
      const int on = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      return fd;
    }
    // A connection that went again before it was taken is no reason to stop.
    if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO) continue;
    // Real failures such as EMFILE end here as well as an empty queue; errno tells them apart.
    return -1;
  }
}

}  // namespace host
