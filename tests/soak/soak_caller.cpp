/*
 * Runs the program as a child on a pseudo-terminal and steers it by what it prints. Pump is the
 * one place that reads the terminal; it adds plain text to text_, and the waiting methods call it
 * until a match, the child's end or a deadline. mark_ parts the text already matched from the text
 * still to be searched, so successive waits consume the output in order.
 */
#include "soak_caller.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "testing/ansi_text.h"
#include "testing/program_exec.h"

namespace soak {
namespace {

using std::chrono::steady_clock;

}  // namespace

Caller::Caller(const std::string& gameDirectory, const std::vector<std::string>& args) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t pid = forkpty(&master_, nullptr, nullptr, &size);
  if (pid < 0) return;
  if (pid == 0) {
    // The forked child leaves with _exit, so it does not run the exit handlers or flush the
    // buffers copied from the test.
    if (chdir(gameDirectory.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm", 1);
    harness::ExecProgram(VANTREL_BINARY, args);
  }
  pid_ = pid;
}

Caller::~Caller() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

bool Caller::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Once the child is reaped its number can be given to another process, so pid_ is cleared before
  // any later kill could use it.
  pid_ = -1;
  return false;
}

void Caller::Send(const std::string& keys) {
  std::size_t done = 0;
  while (master_ >= 0 && done < keys.size()) {
    // A write may take only part of the keys; done carries on from there.
    const ssize_t n = write(master_, keys.data() + done, keys.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

bool Caller::Pump(int ms) {
  if (master_ < 0) return false;
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, ms) <= 0) return false;
  char buffer[8192];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n > 0) {
    harness::AppendPlainText(text_, pending_, std::string_view(buffer, static_cast<std::size_t>(n)));
    return true;
  }
  // The other end is gone: nothing more will come, so do not spin on it.
  if (!running() && ms > 0) usleep(static_cast<useconds_t>(ms) * 1000);
  return false;
}

int Caller::WaitForAny(const std::vector<std::string>& texts, std::chrono::milliseconds timeout) {
  const auto deadline = steady_clock::now() + timeout;
  for (;;) {
    std::size_t best = std::string::npos;
    int which = -1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::size_t at = text_.find(texts[i], mark_);
      // A missing text gives npos, which is never below best. On a tie the text listed first wins.
      if (at < best) {
        best = at;
        which = static_cast<int>(i);
      }
    }
    if (which >= 0) {
      const std::size_t end = best + texts[std::size_t(which)].size();
      matched_ = text_.substr(mark_, end - mark_);
      mark_ = end;
      return which;
    }
    if (steady_clock::now() >= deadline) return -1;
    if (!Pump(50) && !running()) {
      while (Pump(0)) {
      }
      if (text_.size() == mark_) return -2;
      // Output that arrived with the end is still looked at once more.
      bool found = false;
      // A hit only goes round the loop again, so the match and the mark are set in one place.
      for (const std::string& t : texts) found = found || text_.find(t, mark_) != std::string::npos;
      if (!found) return -2;
    }
  }
}

bool Caller::Quiet(int ms) { return !Pump(ms); }

void Caller::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  exitStatus_ = -1;
}

int Caller::Finish(std::chrono::milliseconds timeout) {
  const auto deadline = steady_clock::now() + timeout;
  while (running()) {
    // Reading goes on while waiting, because a child whose terminal buffer is full would block in
    // its write and never exit.
    Pump(50);
    if (steady_clock::now() >= deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return -1;
    }
  }
  while (Pump(0)) {
  }
  return exitStatus_;
}

}  // namespace soak
