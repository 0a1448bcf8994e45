/*
 * Exercises the clock, the poll-based wait, the termination signals, the choice of a headless
 * console and the sysop shell against real descriptors, signals and processes. Pipes wrapped in a
 * minimal port or terminal let a test decide when a side has input or hangs up. Tests that install
 * signal handlers run in a forked child, whose exit code says which check failed. Time limits are
 * loose: a wait meant to end early gets a long timeout and only has to return clearly before it.
 */
#include "doorkit/platform/system_devices.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include "doorkit/caller_port.h"
#include "doorkit/local_screen.h"

namespace doorkit {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Owns both descriptors, and either end can be closed early to act out a hang-up. Copying is
// deleted because two owners would close the same descriptors.
class Pipe {
 public:
  Pipe() { EXPECT_EQ(0, pipe(fds_)); }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int ReadEnd() const { return fds_[0]; }
  int WriteEnd() const { return fds_[1]; }
  void CloseRead() { Close(fds_[0]); }
  void CloseWrite() { Close(fds_[1]); }

 private:
  // Takes the descriptor by reference and resets it to -1, so the destructor does not close an end
  // twice and hit a number that has since been reused.
  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  int fds_[2] = {-1, -1};
};

// Offers the waiter a descriptor and nothing else. It does not own the descriptor, so the Pipe
// behind it must outlive its use.
class HandlePort final : public CallerPort {
 public:
  explicit HandlePort(int fd) : fd_(fd) {}
  void Send(std::string_view) override {}
  void Flush() override {}
  int Receive() override { return -1; }
  bool Carrier() override { return true; }
  int WaitHandle() const override { return fd_; }

 private:
  int fd_;
};

// The keyboard counterpart of HandlePort. ReadKey consumes nothing, so a byte written to the pipe
// keeps the handle ready until the test reads it.
class HandleTerminal final : public SysopTerminal {
 public:
  explicit HandleTerminal(int fd) : fd_(fd) {}
  void Draw(const LocalScreen&) override {}
  int ReadKey() override { return -1; }
  void Bell() override {}
  int WaitHandle() const override { return fd_; }

 private:
  int fd_;
};

// Cuts the elapsed time down to whole milliseconds, so 59.9 ms counts as 59 and fails a lower
// bound of 60. A null port stands for no caller.
long long WaitedMs(const CallerPort* port, const SysopTerminal& terminal, int timeoutMs) {
  PollWaiter waiter;
  const auto start = steady_clock::now();
  waiter.Wait(port, terminal, timeoutMs);
  return std::chrono::duration_cast<milliseconds>(steady_clock::now() - start).count();
}

// Runs `body` in a child process (signal dispositions, the terminal and the termination
// flag must not leak into the test binary) and returns its wait status.
int RunInChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    // Stays 99 when the body throws, which keeps an exception apart from the small codes the
    // bodies return.
    int code = 99;
    try {
      code = body();
    } catch (...) {
    }
    // Leaves without returning into the copied test runner, which would otherwise go on to run the
    // remaining tests in the child too.
    _exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(SystemClockTest, NowAndSleep) {
  SystemClock clock;
  const DateTime now = clock.Now();
  EXPECT_GE(now.year, 2020);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.day >= 1 && now.day <= 31);
  EXPECT_TRUE(now.weekday >= 0 && now.weekday <= 6);
  EXPECT_TRUE(now.hour >= 0 && now.hour <= 23 && now.minute >= 0 && now.minute <= 59);
  EXPECT_TRUE(now.second >= 0 && now.second <= 59);
  // The clock divides nanoseconds by 10,000,000, so even 999,999,999 gives 99.
  EXPECT_TRUE(now.hundredths >= 0 && now.hundredths <= 99);

  const auto start = steady_clock::now();
  clock.Sleep(30);
  clock.Sleep(0);
  clock.Sleep(-5);
  EXPECT_GE(steady_clock::now() - start, milliseconds(30));
}

TEST(PollWaiterTest, ReturnsWhenEitherSideHasInput) {
  Pipe caller;
  Pipe keyboard;
  HandlePort port(caller.ReadEnd());
  HandleTerminal terminal(keyboard.ReadEnd());

  ASSERT_EQ(1, write(caller.WriteEnd(), "x", 1));
  EXPECT_LT(WaitedMs(&port, terminal, 5000), 4000);
  char byte = 0;
  // Empties the caller's side; otherwise the next wait would return because of this byte and prove
  // nothing about the keyboard.
  ASSERT_EQ(1, read(caller.ReadEnd(), &byte, 1));

  ASSERT_EQ(1, write(keyboard.WriteEnd(), "k", 1));
  EXPECT_LT(WaitedMs(&port, terminal, 5000), 4000);
  // The "k" is still unread, so the keyboard alone must end the wait when there is no port.
  EXPECT_LT(WaitedMs(nullptr, terminal, 5000), 4000);
}

TEST(PollWaiterTest, WaitsOutTheTimeout) {
  Pipe caller;
  Pipe keyboard;
  HandlePort port(caller.ReadEnd());
  HandleTerminal terminal(keyboard.ReadEnd());
  HeadlessTerminal headless;
  EXPECT_GE(WaitedMs(&port, terminal, 60), 60);
  EXPECT_GE(WaitedMs(nullptr, headless, 60), 60);  // no handles at all: a plain sleep
  // For poll() itself a negative timeout means waiting forever; here it must return promptly.
  EXPECT_LT(WaitedMs(nullptr, headless, -1), 1000);

  // A keyboard that has gone away is always "ready"; the wait must not turn into a spin.
  keyboard.CloseWrite();
  EXPECT_GE(WaitedMs(&port, terminal, 60), 60);
}

// A hang-up on the caller's side must end the wait at once, unlike the closed keyboard in the test
// above, which has to wait out its timeout.
TEST(PollWaiterTest, CallerHangUpEndsTheWait) {
  Pipe caller;
  HandlePort port(caller.ReadEnd());
  HeadlessTerminal headless;
  caller.CloseWrite();
  EXPECT_LT(WaitedMs(&port, headless, 5000), 4000);
}

// Sends SIGTERM to this process from a helper process after a short delay.
void TerminateSoon() {
  // Read before the fork, since getpid() in the helper would give the helper's own id.
  const pid_t target = getpid();
  if (fork() == 0) {
    usleep(100'000);
    kill(target, SIGTERM);
    _exit(0);
  }
}

// Exit code 1 means the flag was set before any signal, 2 that the wait ran on, and 3 that it
// ended early without the request being recorded.
TEST(TerminationTest, SignalEndsAWaitAndIsReported) {
  const int status = RunInChild([] {
    InstallTerminationHandlers();
    if (TerminationRequested()) return 1;
    TerminateSoon();
    HeadlessTerminal headless;
    PollWaiter waiter;
    const auto start = steady_clock::now();
    // With no port and a headless console there is no descriptor to become ready, so only the
    // signal can cut the 20 seconds short.
    waiter.Wait(nullptr, headless, 20'000);
    if (steady_clock::now() - start > std::chrono::seconds(10)) return 2;
    return TerminationRequested() ? 0 : 3;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
}

// The signal interrupts clock_nanosleep, and the clock then checks the termination flag and gives
// up the rest of the pause.
TEST(TerminationTest, SignalEndsASleep) {
  const int status = RunInChild([] {
    InstallTerminationHandlers();
    TerminateSoon();
    SystemClock clock;
    const auto start = steady_clock::now();
    clock.Sleep(20'000);
    if (steady_clock::now() - start > std::chrono::seconds(10)) return 2;
    return TerminationRequested() ? 0 : 3;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
}

// The first SIGINT only sets the flag. The second finds it set, restores the default action and
// raises the signal again, so the child dies by SIGINT before it can return 2.
TEST(TerminationTest, SecondSignalKills) {
  const int status = RunInChild([] {
    InstallTerminationHandlers();
    raise(SIGINT);
    if (!TerminationRequested()) return 1;
    raise(SIGINT);
    return 2;
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(SIGINT, WTERMSIG(status));
}

TEST(SysopTerminalTest, HeadlessWithoutATerminal) {
  // Under the test runner stdin is rarely a terminal, and a caller on stdio always wins.
  const int status = RunInChild([] {
    auto terminal = OpenSysopTerminal(true);
    return terminal->HasKeyboard() || terminal->WaitHandle() >= 0 ? 1 : 0;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
}

TEST(SysopShellTest, RunsTheNamedProgramAndIgnoresItsInterrupts) {
  // The "shell" interrupts its parent, as a Ctrl-C typed in the shell would.
  char script[] = "/tmp/vantrel_shell_XXXXXX";
  // mkstemp fills in the X's in place, so the script array holds the real path from here on.
  const int fd = mkstemp(script);
  ASSERT_GE(fd, 0);
  // $PPID is the process that called RunSysopShell. The .out file is written after the kill, so
  // its presence shows the script ran past the interrupt.
  const std::string body = "#!/bin/sh\nkill -INT $PPID\necho ran > \"$0.out\"\n";
  ASSERT_EQ(static_cast<ssize_t>(body.size()), write(fd, body.data(), body.size()));
  // Linux refuses to execute a file that is still open for writing, so this must come before the
  // script is run.
  close(fd);
  chmod(script, 0700);
  const std::string output = std::string(script) + ".out";

  // Code 1 means the shell's interrupt was taken as a request to end the door; code 2 means the
  // door's handler was not restored afterwards.
  const int status = RunInChild([&script] {
    InstallTerminationHandlers();
    setenv("COMSPEC", script, 1);
    RunSysopShell();
    if (TerminationRequested()) return 1;
    setenv("COMSPEC", "/nonexistent/shell", 1);
    RunSysopShell();  // cannot start: returns at once
    raise(SIGINT);    // the door's own handler is back
    return TerminationRequested() ? 0 : 2;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
  EXPECT_EQ(0, access(output.c_str(), F_OK));
  unlink(output.c_str());
  unlink(script);
}

}  // namespace
}  // namespace doorkit
