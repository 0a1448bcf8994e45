// The host's first prompt as an honest telnet caller meets it: connect, the terminal
// type declined, and "Name:" on the screen; with no one else there, and while 16
// silent connections from four addresses hold every login place (their owner
// reconnecting whatever the host hangs up).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "testing/loopback.h"
#include "testing/temp_game_dir.h"

namespace {

using harness::ConnectFrom;
using harness::FreePort;
using Clock = std::chrono::steady_clock;

// Reads until `wanted` has come; false at the deadline or the host's close.
bool ReadUntil(int fd, const std::string& wanted, std::string& seen) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  char buffer[4096];
  while (seen.find(wanted) == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (Clock::now() >= deadline || poll(&p, 1, 100) < 0) return false;
    if (p.revents == 0) continue;
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

bool Gone(int fd) {
  char byte;
  const ssize_t n = recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
  return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

class Host {
 public:
  Host() : telnet_(FreePort()) {
    dir_.Write("HOST.CTL", dir_.Read("HOST.CTL") + "\nTELNETPORT " + std::to_string(telnet_) +
                               "\nSSHPORT 0\nWEBPORT 0\nRLOGINPORT 0\nLOGFILE HOST.LOG\n");
    const std::string program =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vantrel-host").string();
    const std::string directory = dir_.path().string();
    pid_ = fork();
    if (pid_ == 0) {
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      execl(program.c_str(), "vantrel-host", directory.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline &&
           !(dir_.Exists("HOST.LOG") && dir_.Read("HOST.LOG").find("host started") != std::string::npos))
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ~Host() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  int port() const { return telnet_; }

 private:
  harness::TempGameDir dir_;
  int telnet_;
  pid_t pid_ = -1;
};

void BM_HostNamePrompt(benchmark::State& state) {
  Host host;
  const char* sources[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
  std::vector<int> idle(static_cast<std::size_t>(state.range(0)), -1);
  const auto refill = [&] {
    for (std::size_t i = 0; i < idle.size(); ++i) {
      if (idle[i] >= 0 && !Gone(idle[i])) continue;
      if (idle[i] >= 0) close(idle[i]);
      idle[i] = ConnectFrom(host.port(), sources[i % 4]);
    }
  };
  refill();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  for (auto _ : state) {
    const auto start = Clock::now();
    std::string seen;
    const int fd = ConnectFrom(host.port(), "127.0.0.9");
    // IAC DO TERMINAL-TYPE, declined.
    const bool ok = fd >= 0 && ReadUntil(fd, "\xff\xfd\x18", seen) && send(fd, "\xff\xfc\x18", 3, MSG_NOSIGNAL) == 3 &&
                    ReadUntil(fd, "Name: ", seen);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (fd >= 0) close(fd);
    if (!ok) {
      state.SkipWithError("no Name: prompt");
      break;
    }
    // The attacker reconnects whatever the host hung up, at the pace that keeps some of
    // his connections silent for a second; the baseline waits alike.
    refill();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (const int fd : idle)
    if (fd >= 0) close(fd);
}
BENCHMARK(BM_HostNamePrompt)->Arg(0)->Arg(16)->Iterations(30)->UseManualTime();

}  // namespace
