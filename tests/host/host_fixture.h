#pragma once
// The real host started in a temporary game directory, and the clients that call it:
// a real telnet or ssh on a pseudo-terminal, or a raw TCP socket from a chosen loopback
// address. Every wait has a deadline; whatever still runs at the end is killed.
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/loopback.h"
#include "testing/temp_game_dir.h"

namespace hosttest {

using namespace std::chrono_literals;

// A deadline, not an expected time: a loaded machine running the sanitizer build is slow.
inline constexpr auto kStep = 30s;

using harness::ConnectFrom;
using harness::FreePort;

struct Ports {
  int telnet = 0;
  int ssh = 0;
  int rlogin = 0;
  int web = 0;
};

// A game directory with the shipped files, BBSTYPE DOOR32, the given MAXNODES and a
// HOST.CTL on free ports, plus `extraHostLines`.
class HostGame {
 public:
  explicit HostGame(int maxNodes, const std::string& extraHostLines = "");
  ~HostGame();
  HostGame(const HostGame&) = delete;
  HostGame& operator=(const HostGame&) = delete;

  const harness::TempGameDir& dir() const { return dir_; }
  const Ports& ports() const { return ports_; }
  // Makes an account the way the host does.
  void AddAccount(const std::string& name, const std::string& password);

  // Starts vantrel-host and waits until it listens; with `descriptorLimit`, under that
  // soft and hard RLIMIT_NOFILE.
  bool Start(long descriptorLimit = 0);
  // Starts it and waits for it to end; its exit code.
  int Run(long descriptorLimit, std::chrono::milliseconds timeout);
  bool WaitForLog(const std::string& text, std::chrono::milliseconds timeout);
  std::string Log() const;
  void Signal(int signal);
  // The host's exit code, or -1 when it had to be killed.
  int Finish(std::chrono::milliseconds timeout);

 private:
  harness::TempGameDir dir_;
  Ports ports_;
  pid_t Spawn(long descriptorLimit);

  pid_t pid_ = -1;
  std::size_t logMark_ = 0;
};

// The door beside the host, as a BBS would start it.
std::string DoorProgram();

// A client program on an 80 x 25 pseudo-terminal with TERM=xterm.
class Terminal {
 public:
  explicit Terminal(const std::vector<std::string>& argv, const std::string& directory = "");
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Waits until `text` shows after the last match (escape sequences removed).
  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout);
  void Send(const std::string& keys);
  std::string Text() const;
  // Waits for the client to end; true when it did.
  bool Ended(std::chrono::milliseconds timeout);
  // The client's exit code once Ended; -1 for a signal.
  int exitCode() const { return exitCode_; }

 private:
  void ReadSome(int timeoutMs);

  pid_t pid_ = -1;
  int master_ = -1;
  int exitCode_ = -1;
  std::string raw_;
  std::size_t mark_ = 0;
};

std::vector<std::string> TelnetCommand(int port);
std::vector<std::string> SshCommand(int port, const std::string& user, const std::string& password);


class RawClient {
 public:
  RawClient(int port, const std::string& source);
  ~RawClient();
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  void Send(const std::string& bytes);
  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout);
  // The same for bytes as they came, escape sequences and all.
  bool WaitForBytes(const std::string& bytes, std::chrono::milliseconds timeout);
  // True when the host closed the connection within `timeout`.
  bool Closed(std::chrono::milliseconds timeout);
  // Takes what has come without waiting; false once the host has closed.
  bool StillOpen() { return ReadSome(0); }
  std::string Text() const;

 private:
  // False once the far end has closed.
  bool ReadSome(int timeoutMs);

  int fd_ = -1;
  bool closed_ = false;
  std::string raw_;
  std::size_t mark_ = 0;
};

// A telnet caller that declines to name its terminal at once, so its prompt comes
// without the host's wait for the answer.
std::unique_ptr<RawClient> TelnetCaller(int port, const std::string& source);

// Where player `name` (as the drop file gave it) is, from the game's files; -1 when
// there is no such player.
int SectorOfPlayer(const harness::TempGameDir& dir, const std::string& name);
// Sector 1's first warp.
int FirstWarpOfSectorOne(const harness::TempGameDir& dir);

// What callers type, as a player would.
template <typename Caller>
void Register(Caller& t, const std::string& name, const std::string& password) {
  ASSERT_TRUE(t.WaitFor("Name: ", kStep)) << t.Text();
  t.Send("new\r");
  ASSERT_TRUE(t.WaitFor("(1 to 25 characters): ", kStep)) << t.Text();
  t.Send(name + "\r");
  ASSERT_TRUE(t.WaitFor("(6 to 72 characters): ", kStep)) << t.Text();
  t.Send(password + "\r");
  ASSERT_TRUE(t.WaitFor("again: ", kStep)) << t.Text();
  t.Send(password + "\r");
  ASSERT_TRUE(t.WaitFor("Welcome aboard, " + name + "!", kStep)) << t.Text();
}

template <typename Caller>
void LogIn(Caller& t, const std::string& name, const std::string& password) {
  ASSERT_TRUE(t.WaitFor("Name: ", kStep)) << t.Text();
  t.Send(name + "\r");
  ASSERT_TRUE(t.WaitFor("Password: ", kStep)) << t.Text();
  t.Send(password + "\r");
}

// The game meets a caller it does not know: he keeps the name the host gave.
template <typename Caller>
void StartNewPlayer(Caller& t) {
  ASSERT_TRUE(t.WaitFor("use an alias (Y/N) ?", kStep)) << t.Text();
  t.Send("N\r");
  ASSERT_TRUE(t.WaitFor("ok (Y/N) ?", kStep)) << t.Text();
  t.Send("Y\r");
  ASSERT_TRUE(t.WaitFor("Main command (?=Help) ?", kStep)) << t.Text();
}

template <typename Caller>
void MoveTo(Caller& t, int sector) {
  t.Send("M\r");
  ASSERT_TRUE(t.WaitFor("Move to what sector ? ", kStep)) << t.Text();
  t.Send(std::to_string(sector) + "\r");
  ASSERT_TRUE(t.WaitFor("Main command (?=Help) ?", kStep)) << t.Text();
}

template <typename Caller>
void Quit(Caller& t) {
  t.Send("Q\r");
  ASSERT_TRUE(t.WaitFor("are you sure (Y/N) ?", kStep)) << t.Text();
  t.Send("Y\r");
}

}  // namespace hosttest
