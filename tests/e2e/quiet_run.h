#pragma once
// The program started as cron starts it: no terminal at all, stdin from /dev/null,
// stdout discarded, stderr collected.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

#include "testing/temp_game_dir.h"

namespace e2e {

struct Outcome {
  int exitCode = -1;
  std::string errors;  // stderr
};

class QuietRun {
 public:
  QuietRun(const std::string& directory, const std::string& arg) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setsid();
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(fds[1], 2);
      ::close(fds[0]);
      // 126 means the directory could not be entered, 127 that the exec failed; either one arrives
      // as exitCode.
      if (::chdir(directory.c_str()) != 0) ::_exit(126);
      ::execl(VANTREL_BINARY, "vantrel", arg.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    errors_ = fds[0];
  }
  ~QuietRun() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (errors_ >= 0) ::close(errors_);
  }
  QuietRun(const QuietRun&) = delete;
  QuietRun& operator=(const QuietRun&) = delete;

  Outcome Finish() {
    Outcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    char buffer[4096];
    for (;;) {
      pollfd fd{errors_, POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      // On a timeout exitCode stays -1 and pid_ stays set, so the destructor kills the child.
      if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return outcome;
      const ssize_t n = ::read(errors_, buffer, sizeof buffer);
      // End of file comes once each write end is closed, which is why the parent gave up its own.
      if (n <= 0) break;
      outcome.errors.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    if (::waitpid(pid_, &status, 0) == pid_) {
      // Keeps the destructor from signalling a pid that has been reaped.
      pid_ = -1;
      if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    }
    return outcome;
  }

 private:
  pid_t pid_ = -1;
  int errors_ = -1;
};

// A shell command's exit code and what it wrote to standard output.
struct ShellRun {
  int code = -1;  // 128 + the signal when one ended it
  std::string output;
};

inline ShellRun Shell(const std::string& command) {
  ShellRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  const int status = ::pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

using AdminRun = ShellRun;

// vantrel-admin on the directory with `args`, no input; stdout and stderr together.
inline AdminRun Admin(const harness::TempGameDir& dir, const std::string& args) {
  return Shell(std::string("'") + VANTREL_ADMIN_BINARY + "' --dir '" + dir.path().string() + "' " + args +
               " 2>&1 </dev/null");
}

// The daily run, as cron starts it.
inline Outcome Maintain(const harness::TempGameDir& dir) {
  QuietRun run(dir.path().string(), "/M");
  return run.Finish();
}

}  // namespace e2e
