// How much CPU a process uses while it waits for input in PollWaiter: run by
// bench/idle_wait.sh (named .cc so the benchmark binary's *.cpp glob leaves it out).
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "doorkit/caller_port.h"
#include "doorkit/platform/system_devices.h"

namespace {

// A caller who never types: the read end of a pipe nobody writes to.
class QuietPort final : public doorkit::CallerPort {
 public:
  explicit QuietPort(int fd) : fd_(fd) {}
  void Send(std::string_view) override {}
  void Flush() override {}
  int Receive() override { return -1; }
  bool Carrier() override { return true; }
  int WaitHandle() const override { return fd_; }

 private:
  int fd_;
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void Measure(const char* what, const doorkit::CallerPort* port, double seconds) {
  doorkit::PollWaiter waiter;
  doorkit::HeadlessTerminal terminal;
  const double cpuBefore = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::duration<double>(seconds);
  // Waits in one-second slices, as the door does to watch the clock.
  while (std::chrono::steady_clock::now() < end) waiter.Wait(port, terminal, 1000);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = CpuSeconds() - cpuBefore;
  std::printf("%-28s %6.2f s wall  %8.5f s CPU  %7.4f %%\n", what, wall, cpu, 100.0 * cpu / wall);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  int fds[2];
  if (pipe(fds) != 0) return 1;
  QuietPort port(fds[0]);
  Measure("poll on a quiet caller", &port, seconds);
  Measure("no handles (plain sleep)", nullptr, seconds);
  return 0;
}
