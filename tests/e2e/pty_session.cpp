// Runs the program on a pseudo-terminal.
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <string_view>

#include "testing/ansi_text.h"
#include "testing/program_exec.h"
#include "testing/program_exec.h"

namespace e2e {
namespace {

using std::chrono::steady_clock;

}  // namespace

// Forks a child onto a new terminal of 25 rows by 80 columns and runs the program there, while the
// parent keeps the master end. If the pipe or the fork fails, it returns before pid_ is set.
PtySession::PtySession(const std::string& directory, const std::vector<std::string>& args,
                       const PtyOptions& options) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int pidPipe[2] = {-1, -1};
  // Brings the program's own process id back when a shielding process stands between it and the
  // parent. Close-on-exec keeps both ends out of the program.
  if (pipe2(pidPipe, O_CLOEXEC) != 0) return;
  const pid_t pid = forkpty(&master_, nullptr, nullptr, &size);
  if (pid < 0) return;
  if (pid == 0) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    setenv("TERM", options.term.c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    // putenv keeps the pointer instead of copying, which is fine here because the strings live
    // until exec replaces the child. Coming after the setenv calls, an entry for TERM or LC_ALL
    // wins.
    for (const std::string& setting : options.environment) putenv(const_cast<char*>(setting.c_str()));
    if (options.inheritedFd >= 0) {
      if (dup2(options.inheritedFd, 10) < 0) _exit(126);
      // Needed when the descriptor already is 10: dup2 then does nothing and would leave a
      // close-on-exec flag set.
      fcntl(10, F_SETFD, 0);
    }
    // The session leader becomes a process that ignores the hang-up and only waits. The program
    // inherits the ignored signal through fork and exec.
    if (options.shieldFromHangUp) {
      signal(SIGHUP, SIG_IGN);
      const pid_t program = fork();
      if (program > 0) {
        (void)!write(pidPipe[1], &program, sizeof program);
        int status = 0;
        while (waitpid(program, &status, 0) < 0) {
        }
        // Passes the program's exit code on; death by a signal becomes 125, so a shielded program
        // killed that way is not seen as killed by the parent.
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
      }
      if (program < 0) _exit(125);
    }
    harness::ExecProgram(VANTREL_BINARY, args);
  }
  pid_ = pid;
  programPid_ = pid;
  // Must come before the read: with this write end open, a child that ended without writing would
  // leave the read waiting forever.
  close(pidPipe[1]);
  if (options.shieldFromHangUp) {
    pid_t program = -1;
    if (read(pidPipe[0], &program, sizeof program) == static_cast<ssize_t>(sizeof program)) programPid_ = program;
  }
  close(pidPipe[0]);
}

void PtySession::CloseTerminal() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

PtySession::~PtySession() {
  // Killing only the shielding process would leave the program running, so the program goes first.
  if (programPid_ > 0 && programPid_ != pid_) kill(programPid_, SIGKILL);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

void PtySession::ReadAvailable(int timeoutMs) {
  if (master_ < 0) return;
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeoutMs) <= 0) return;
  // A hang-up can still have output waiting, so it is read too; an error or end of file from read
  // adds nothing.
  if ((fd.revents & (POLLIN | POLLHUP | POLLERR)) == 0) return;
  char buffer[4096];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  if (n > 0) {
    raw_.append(buffer, static_cast<std::size_t>(n));
    harness::AppendPlainText(output_, pendingEscape_, std::string_view(buffer, static_cast<std::size_t>(n)));
  }
}

bool PtySession::WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
  return Wait(text, timeout, false);
}

bool PtySession::WaitForUnlessEnded(const std::string& text, std::chrono::milliseconds timeout) {
  return Wait(text, timeout, true);
}

// Searches from mark_ and moves it past the match, so successive waits must match in order: with
// "ab ab", two waits for "ab" leave the mark at 2, then 5. A failed wait leaves the mark alone.
bool PtySession::Wait(const std::string& text, std::chrono::milliseconds timeout, bool untilEnd) {
  const auto deadline = steady_clock::now() + timeout;
  for (;;) {
    if (const auto at = output_.find(text, mark_); at != std::string::npos) {
      mark_ = at + text.size();
      return true;
    }
    if (ended_ || steady_clock::now() >= deadline) return false;
    ReadAvailable(untilEnd ? 20 : 50);
    int status = 0;
    if (untilEnd && pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
      // Takes in last output before giving up; the loop searches once more before ended_ makes it
      // return false.
      ReadAvailable(0);
      ended_ = true;
      killed_ = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
      endStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      // The child is reaped and its number may be reused, so nothing may signal it again.
      pid_ = -1;
      programPid_ = -1;
    }
  }
}

void PtySession::Send(const std::string& keys) {
  std::size_t done = 0;
  while (master_ >= 0 && done < keys.size()) {
    const ssize_t n = write(master_, keys.data() + done, keys.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::string PtySession::Recent() const { return output_.substr(std::min(mark_, output_.size())); }

std::string PtySession::Text() const { return output_; }

// Gives the exit code, or -1 for death by a signal, for no child, or when time runs out and the
// program is killed. With a timeout of 0 a program still running after one read is killed.
int PtySession::Finish(std::chrono::milliseconds timeout) {
  if (ended_) return endStatus_;
  if (pid_ <= 0) return -1;
  const auto deadline = steady_clock::now() + timeout;
  int status = 0;
  for (;;) {
    // Keep draining, so the child never blocks on a full terminal.
    ReadAvailable(50);
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (steady_clock::now() >= deadline) {
      if (programPid_ != pid_) kill(programPid_, SIGKILL);
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      pid_ = -1;
      return -1;
    }
  }
  pid_ = -1;
  programPid_ = -1;
  killed_ = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

::testing::AssertionResult AnswerNewPlayer(PtySession& game, const std::string& first,
                                           const std::string& last, std::chrono::seconds step) {
  const std::pair<const char*, std::string> steps[] = {
      {"first name", first}, {"last name", last}, {"use an alias (Y/N) ?", "N"}};
  for (const auto& [question, answer] : steps) {
    if (!game.WaitFor(question, step))
      return ::testing::AssertionFailure() << "no \"" << question << "\":\n" << game.Text();
    game.Send(answer + "\r");
  }
  // Stops with the confirmation unanswered, so a caller can choose the moment to send Y.
  if (!game.WaitFor("ok (Y/N) ?", step))
    return ::testing::AssertionFailure() << "no confirmation:\n" << game.Text();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult LogOnNewPlayer(PtySession& game, const std::string& first,
                                          const std::string& last, std::chrono::seconds step,
                                          const std::string& until) {
  ::testing::AssertionResult asked = AnswerNewPlayer(game, first, last, step);
  if (!asked) return asked;
  game.Send("Y\r");
  if (!game.WaitFor(until, step))
    return ::testing::AssertionFailure() << "no \"" << until << "\":\n" << game.Text();
  return ::testing::AssertionSuccess();
}

}  // namespace e2e
