#include <poll.h>
#include <time.h>

#include <array>
#include <cstdint>

#include "doorkit/caller_port.h"
#include "doorkit/platform/system_devices.h"
#include "doorkit/sysop_terminal.h"

namespace doorkit {

namespace {

std::int64_t MonotonicUs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1'000;
}

constexpr short kTrouble = POLLHUP | POLLERR | POLLNVAL;

}  // namespace

void PollWaiter::Wait(const CallerPort* port, const SysopTerminal& terminal, int timeoutMs) {
  if (timeoutMs < 0) timeoutMs = 0;
  // poll() skips negative descriptors, so with neither handle it is a plain sleep.
  std::array<pollfd, 2> fds = {pollfd{port != nullptr ? port->WaitHandle() : -1, POLLIN, 0},
                               pollfd{terminal.WaitHandle(), POLLIN, 0}};
  pollfd& portFd = fds[0];
  pollfd& keyboardFd = fds[1];
  const std::int64_t deadline = MonotonicUs() + timeoutMs * std::int64_t{1000};
  for (;;) {
    const std::int64_t left = deadline - MonotonicUs();
    // Rounded up: poll() counts whole milliseconds and may wake a little early.
    const int ready = poll(fds.data(), fds.size(), left > 0 ? static_cast<int>((left + 999) / 1000) : 0);
    // A signal (EINTR) or an error ends this wait; the caller looks again.
    if (ready < 0) return;
    if (ready == 0) {
      if (deadline - MonotonicUs() > 0) continue;
      return;
    }
    // Anything on the caller's side, a hang-up included, is the caller's to look at.
    if (portFd.revents != 0) return;
    if ((keyboardFd.revents & POLLIN) != 0) return;
    // A keyboard that has gone away stays "ready" forever: stop watching it rather
    // than spin, and wait out the time for the caller alone.
    if ((keyboardFd.revents & kTrouble) != 0) keyboardFd.fd = -1;
    keyboardFd.revents = 0;
  }
}

void PollWaiter::WaitForOutput(const CallerPort* port, int timeoutMs) {
  pollfd fd{port != nullptr ? port->OutputHandle() : -1, POLLOUT, 0};
  poll(&fd, 1, timeoutMs < 0 ? 0 : timeoutMs);
}

bool PollWaiter::TerminationRequested() const { return doorkit::TerminationRequested(); }

}  // namespace doorkit
