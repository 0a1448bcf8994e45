// The real program started the way a BBS on Linux starts it for a telnet caller: a
// DOOR32.SYS naming a socket the door inherits, no terminal of its own. The test holds
// the caller's end of the socket and speaks telnet on it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "testing/ansi_text.h"
#include "testing/temp_game_dir.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

// A deadline, not an expected time: a loaded machine running the sanitizer build is slow.
constexpr auto kStep = 30s;
constexpr int kInheritedFd = 10;
constexpr unsigned char kIac = 255;

// A telnet client's view of the door: data with the commands taken out, and the
// commands kept apart.
class TelnetCaller {
 public:
  TelnetCaller(const std::string& directory, int doorEnd, int callerEnd) : socket_(callerEnd) {
    pid_ = fork();
    if (pid_ != 0) return;
    // Every other descriptor of the test is close-on-exec; this one is the door's.
    if (chdir(directory.c_str()) != 0 || dup2(doorEnd, kInheritedFd) < 0) _exit(126);
    fcntl(kInheritedFd, F_SETFD, 0);
    // No terminal: the sysop's console is headless, as under a BBS.
    const int null = open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
    setenv("TERM", "xterm", 1);
    char name[] = "vantrel";
    char* argv[] = {name, nullptr};
    execv(VANTREL_BINARY, argv);
    _exit(127);
  }

  ~TelnetCaller() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(socket_);
  }

  bool started() const { return pid_ > 0; }
  const std::string& commands() const { return commands_; }
  std::string Text() const { return harness::StripAnsi(data_); }

  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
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

  void Send(const std::string& keys) {
    for (std::size_t done = 0; done < keys.size();) {
      const ssize_t n = send(socket_, keys.data() + done, keys.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  // The door's exit code, or -1 when it had to be killed.
  int Finish(std::chrono::milliseconds timeout) {
    const auto deadline = steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) != pid_) {
      if (steady_clock::now() >= deadline) return -1;
      ReadSome(50);
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  // False once the door has closed its end.
  bool ReadSome(int timeoutMs) {
    pollfd fd{socket_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return true;
    char buffer[4096];
    const ssize_t n = recv(socket_, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    for (ssize_t i = 0; i < n; ++i) Take(static_cast<unsigned char>(buffer[i]));
    return true;
  }

  // IAC IAC is a data byte; IAC and a negotiation verb take one more byte.
  void Take(unsigned char c) {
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

  pid_t pid_ = -1;
  int socket_;
  int pending_ = 0;
  std::string data_;
  std::string commands_;
  std::size_t mark_ = 0;
};

TEST(BbsSocket, TelnetCallerFromDoor32CreatesAPlayerAndQuits) {
  harness::TempGameDir dir;
  dir.Write("GAME.CTL", dir.Read("GAME.CTL") + "\nBBSTYPE DOOR32\n");
  // Written in lower case and with DOS line ends, as BBSes on Linux do.
  dir.Write("door32.sys", "2\r\n" + std::to_string(kInheritedFd) +
                              "\r\n38400\r\nTest BBS 1.0\r\n7\r\nSocket Sam\r\nsam\r\n100\r\n60\r\n1\r\n1\r\n");
  int ends[2];
  ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends));
  TelnetCaller caller(dir.path().string(), ends[0], ends[1]);
  close(ends[0]);
  ASSERT_TRUE(caller.started());

  ASSERT_TRUE(caller.WaitFor("use an alias (Y/N) ?", kStep)) << caller.Text();
  // The door offered to echo and to suppress go-ahead.
  EXPECT_NE(std::string::npos, caller.commands().find("\xfb\x01")) << "WILL ECHO";
  EXPECT_NE(std::string::npos, caller.commands().find("\xfb\x03")) << "WILL SGA";
  // A telnet client answers and ends lines with CR LF.
  caller.Send("\xff\xfd\x01\xff\xfd\x03N\r\n");
  ASSERT_TRUE(caller.WaitFor("ok (Y/N) ?", kStep)) << caller.Text();
  caller.Send("Y\r\n");
  ASSERT_TRUE(caller.WaitFor("System: 1", kStep)) << caller.Text();
  ASSERT_TRUE(caller.WaitFor("Main command (?=Help) ?", kStep)) << caller.Text();
  caller.Send("Q\r\n");
  ASSERT_TRUE(caller.WaitFor("are you sure (Y/N) ?", kStep)) << caller.Text();
  caller.Send("Y\r\n");
  EXPECT_EQ(0, caller.Finish(kStep)) << caller.Text();
  EXPECT_EQ(0u, dir.Read("NEWS.VTL").find("Socket Sam Logged on ")) << dir.Read("NEWS.VTL");
}

}  // namespace
