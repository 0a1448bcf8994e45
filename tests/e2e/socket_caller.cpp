/*
 * Plays both sides of a door started by a BBS. HeadlessDoor forks the program with the caller's
 * socket on a fixed descriptor and collects its standard error, while SocketCaller holds the other
 * end and splits what arrives into data and telnet commands. SocketEnds makes the connected pair,
 * and Door32Sys writes the drop file that names the same descriptor. CpuTicks lets a test measure
 * whether the process is idle.
 */
#include "socket_caller.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "testing/ansi_text.h"
#include "testing/program_exec.h"

namespace e2e {
namespace {

using std::chrono::steady_clock;
// The dup2 target in HeadlessDoor and the number Door32Sys writes have to agree, so both use this.
constexpr int kInheritedFd = 10;
constexpr unsigned char kIac = 255;

}  // namespace

HeadlessDoor::HeadlessDoor(const std::string& directory, const std::vector<std::string>& args, int callerFd) {
  int errors[2];
  // The originals close at the exec; the copy that dup2 puts on descriptor 2 stays open.
  if (pipe2(errors, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    if (callerFd >= 0) {
      if (dup2(callerFd, kInheritedFd) < 0) _exit(126);
      fcntl(kInheritedFd, F_SETFD, 0);
    }
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(errors[1], 2);
    setenv("TERM", "xterm", 1);
    harness::ExecProgram(VANTREL_BINARY, args);
  }
  close(errors[1]);
  errorsFd_ = errors[0];
}

HeadlessDoor::~HeadlessDoor() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (errorsFd_ >= 0) close(errorsFd_);
}

void HeadlessDoor::ReadErrors(int timeoutMs) {
  if (errorsFd_ < 0) return;
  pollfd fd{errorsFd_, POLLIN, 0};
  if (poll(&fd, 1, timeoutMs) <= 0) return;
  char buffer[4096];
  const ssize_t n = read(errorsFd_, buffer, sizeof buffer);
  if (n > 0) errors_.append(buffer, static_cast<std::size_t>(n));
}

// A timeout returns -1 without killing; the door runs on until the destructor. Reading errors
// between checks keeps the door from blocking on a full pipe.
int HeadlessDoor::Finish(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return -1;
  const auto deadline = steady_clock::now() + timeout;
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) != pid_) {
    if (steady_clock::now() >= deadline) return -1;
    ReadErrors(50);
  }
  pid_ = -1;
  // Fetches what was still in the pipe at the exit: 20 reads of 4096 bytes take up to 81920.
  for (int i = 0; i < 20; ++i) ReadErrors(10);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SocketCaller::~SocketCaller() { close(socket_); }

std::string SocketCaller::Text() const { return harness::StripAnsi(data_); }

// data_ is stripped afresh each round, so mark_ counts positions in the plain text, not in data_.
bool SocketCaller::WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
  const auto deadline = steady_clock::now() + timeout;
  for (;;) {
    const std::string plain = Text();
    if (const auto at = plain.find(text, mark_); at != std::string::npos) {
      mark_ = at + text.size();
      return true;
    }
    if (steady_clock::now() >= deadline || !ReadSome(50)) return false;
  }
}

void SocketCaller::Send(const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    // Without MSG_NOSIGNAL, sending to a door that has closed its end would kill the test with
    // SIGPIPE.
    const ssize_t n = send(socket_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

bool SocketCaller::ReadSome(int timeoutMs) {
  pollfd fd{socket_, POLLIN, 0};
  // Silence is not a hang-up, so a timeout returns true.
  if (poll(&fd, 1, timeoutMs) <= 0) return true;
  char buffer[4096];
  const ssize_t n = recv(socket_, buffer, sizeof buffer, 0);
  if (n <= 0) return false;
  for (ssize_t i = 0; i < n; ++i) Take(static_cast<unsigned char>(buffer[i]));
  return true;
}

// IAC IAC is a data byte; IAC and a negotiation verb take one more byte.
void SocketCaller::Take(unsigned char c) {
  // pending_ is 0 in data, 1 after IAC, 2 after a verb, and it outlasts a read, so a split command
  // is still recognised. For 255 251 1 it goes 1, 2, 0, and commands_ gains 251 and 1.
  if (pending_ == 0 && c != kIac) {
    data_ += static_cast<char>(c);
    return;
  }
  if (pending_ == 0) {
    pending_ = 1;
    return;
  }
  if (pending_ == 1 && c == kIac) {
    data_ += static_cast<char>(c);
    pending_ = 0;
    return;
  }
  commands_ += static_cast<char>(c);
  pending_ = (pending_ == 1 && c >= 251 && c <= 254) ? 2 : 0;
}

// Has no destructor: whoever takes an end closes it.
SocketEnds::SocketEnds() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  door = ends[0];
  caller = ends[1];
}

std::string Door32Sys(const std::string& realName, int node, int minutes) {
  return "2\r\n" + std::to_string(kInheritedFd) + "\r\n38400\r\nTest BBS 1.0\r\n7\r\n" + realName + "\r\nalias\r\n100\r\n" +
         std::to_string(minutes) + "\r\n1\r\n" + std::to_string(node) + "\r\n";
}

long CpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  // The process name may hold spaces and brackets, so counting starts after the last one: in "12
  // (a b) S 1" the text begins at S, field 3.
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

}  // namespace e2e
