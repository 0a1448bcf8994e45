// The real console on a pseudo-terminal: a child process runs it, the test plays the
// sysop's terminal on the other end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "doorkit/local_screen.h"
#include "doorkit/platform/system_devices.h"

namespace doorkit {
namespace {

using std::chrono::steady_clock;

// The child's first report byte is one of these two; key bytes follow only after kReady, so the
// parent can tell a skipped run from a working console.
constexpr char kHeadless = 'H';
constexpr char kReady = 'R';

// Keys as an xterm sends them in keypad mode: up, F1, x, ALT-d, a-umlaut in UTF-8, Home,
// q and a lone ESC.
const std::string kTyped = "\x1bOA\x1bOPx\x1b" "d\xc3\xa4\x1bOHq\x1b";
// An extended key comes back as 0 and then a scan code, so up is 0, 72 and ALT-d is 0, 32. The two
// UTF-8 bytes of a-umlaut become the single CP437 byte 0x84. The child collects keys until it has
// this many values, so the list must match kTyped exactly.
const std::vector<int> kExpected = {0, 72, 0, 59, 'x', 0, 32, 0x84, 0, 71, 'q', 27};

// write() may take only part of the bytes, so the loop continues from where it stopped. An error
// ends it silently and shows up later as a short report.
void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// The child: draw a screen, report ready, collect the keys, report them, restore.
[[noreturn]] void RunConsole(int report) {
  // Set before the console opens, so neither the terminal type nor the character set depends on
  // the test runner's environment.
  setenv("TERM", "xterm", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  {
    auto terminal = OpenSysopTerminal(false);
    if (dynamic_cast<HeadlessTerminal*>(terminal.get()) != nullptr) {
      WriteAll(report, std::string(1, kHeadless));
      _exit(0);
    }
    LocalScreen screen(25);
    screen.SetForeground(14);
    screen.SetBackground(1);
    screen.Write("Hello \xc9\xcd\xbb");
    screen.GotoXY(1, 25);
    screen.Write("bottom row");
    // Counting columns from 1, only six of these nineteen characters fit on an 80-column row, in
    // columns 75 to 80.
    screen.GotoXY(75, 20);
    screen.Write("wraps past the edge");
    terminal->Bell();
    terminal->Draw(screen);
    // Sent only once the console is open and drawn, because the parent holds back its typing until
    // this byte arrives.
    WriteAll(report, std::string(1, kReady));

    PollWaiter waiter;
    std::string keys;
    // Shorter than the parent's 30 seconds, so a child that misses keys still reports what it got
    // before it would be killed.
    const auto deadline = steady_clock::now() + std::chrono::seconds(20);  // generous: a loaded machine
    while (keys.size() < kExpected.size() && steady_clock::now() < deadline) {
      waiter.Wait(nullptr, *terminal, 200);
      // One wait may cover several keys, and an extended key takes two reads, so everything
      // pending is drained until -1.
      for (int key = terminal->ReadKey(); key != -1; key = terminal->ReadKey()) {
        keys += static_cast<char>(key);
      }
    }
    WriteAll(report, keys);
  }
  // The block above has closed by now, so the terminal object is already destroyed; _exit itself
  // would run no destructors.
  _exit(0);
}

// If the pipe or the fork fails, the report stays empty and status stays -1; the tests check the
// report first.
struct Session {
  std::string output;  // what the console drew
  std::string report;  // what the child reported
  int status = -1;
};

Session RunOnPty(unsigned short rows, unsigned short columns) {
  Session session;
  int reportPipe[2];
  if (pipe(reportPipe) != 0) return session;
  winsize size{};
  size.ws_row = rows;
  size.ws_col = columns;
  int master = -1;
  // The child gets the pty as its controlling terminal and as stdin, stdout and stderr, with the
  // given window size. The pipe therefore carries the report apart from the drawn output.
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return session;
  if (pid == 0) {
    close(reportPipe[0]);
    RunConsole(reportPipe[1]);
  }
  // With this copy left open, the pipe would never reach end of file after the child exits, and
  // the loop would run to its deadline.
  close(reportPipe[1]);
  bool typed = false;
  const auto deadline = steady_clock::now() + std::chrono::seconds(30);
  // Keep reading the terminal side so the child never blocks on a full pty.
  while (steady_clock::now() < deadline) {
    pollfd fds[2] = {{master, POLLIN, 0}, {reportPipe[0], POLLIN, 0}};
    if (poll(fds, 2, 100) < 0) break;
    char buffer[4096];
    if ((fds[0].revents & POLLIN) != 0) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n > 0) session.output.append(buffer, static_cast<std::size_t>(n));
    }
    // A closed pipe may signal POLLHUP without POLLIN; the read then returns 0, which is the
    // normal way out of the loop.
    if ((fds[1].revents & (POLLIN | POLLHUP)) != 0) {
      const ssize_t n = read(reportPipe[0], buffer, sizeof buffer);
      if (n <= 0) break;
      session.report.append(buffer, static_cast<std::size_t>(n));
    }
    if (!typed && !session.report.empty() && session.report[0] == kReady) {
      WriteAll(master, kTyped);
      typed = true;
    }
  }
  // Zero means the child has not finished yet. It is killed and then reaped with a blocking wait,
  // so no process is left behind.
  if (waitpid(pid, &session.status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &session.status, 0);
  }
  close(master);
  close(reportPipe[0]);
  return session;
}

TEST(NcursesTerminalTest, DrawsTheScreenAndDecodesKeys) {
  const Session session = RunOnPty(25, 80);
  ASSERT_FALSE(session.report.empty()) << "no report from the console";
  if (session.report[0] == kHeadless) GTEST_SKIP() << "no xterm terminal description here";
  ASSERT_TRUE(WIFEXITED(session.status));
  EXPECT_EQ(0, WEXITSTATUS(session.status));

  EXPECT_NE(std::string::npos, session.output.find("Hello"));
  EXPECT_NE(std::string::npos, session.output.find("\u2554\u2550\u2557"));  // CP437 box corners
  EXPECT_NE(std::string::npos, session.output.find("bottom row"));
  EXPECT_NE(std::string::npos, session.output.find('\a'));

  std::vector<int> keys;
  // The first byte is kReady, not a key. The cast keeps 0x84 at 132; a signed char would give -124
  // and never match.
  for (char c : session.report.substr(1)) keys.push_back(static_cast<unsigned char>(c));
  EXPECT_EQ(kExpected, keys);
}

// Row 25 lies outside a 10-row terminal, so its text must not be sent at all, while the top-left
// text still appears.
TEST(NcursesTerminalTest, SmallTerminalIsClipped) {
  const Session session = RunOnPty(10, 40);
  ASSERT_FALSE(session.report.empty()) << "no report from the console";
  if (session.report[0] == kHeadless) GTEST_SKIP() << "no xterm terminal description here";
  ASSERT_TRUE(WIFEXITED(session.status));
  EXPECT_EQ(0, WEXITSTATUS(session.status));
  EXPECT_NE(std::string::npos, session.output.find("Hello"));
  EXPECT_EQ(std::string::npos, session.output.find("bottom row"));
}

}  // namespace
}  // namespace doorkit
