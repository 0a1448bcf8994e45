// A telnet client's bytes as the host reads them before the login: negotiation,
// sub-negotiations (terminal type, window size) and data, in pieces of any size.
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/telnet_stream.h"

namespace {

void Drain(int fd) {
  char buffer[4096];
  while (recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) return 0;
  const int stop = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  {
    host::TelnetStream stream(ends[0], "fuzz");
    stream.Negotiate(0, stop);
    Drain(ends[1]);
    // The first byte picks the size of the pieces the rest arrives in.
    const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 64;
    std::string typed;
    for (std::size_t at = size == 0 ? 0 : 1; at < size; at += piece) {
      const std::size_t n = std::min(piece, size - at);
      if (send(ends[1], data + at, n, MSG_DONTWAIT | MSG_NOSIGNAL) < 0) break;
      if (!stream.ReadAvailable(typed)) break;
      Drain(ends[1]);
    }
    stream.Write(typed.substr(0, 256), 0);
    stream.terminal();
  }
  close(stop);
  close(ends[0]);
  close(ends[1]);
  return 0;
}
