#pragma once
// The real host started in a temporary game directory, and the clients that call it:
// a real telnet or ssh on a pseudo-terminal, or a raw TCP socket from a chosen loopback
// address. Every wait has a deadline; whatever still runs at the end is killed.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "testing/temp_game_dir.h"

namespace hosttest {

using namespace std::chrono_literals;

// A deadline, not an expected time: a loaded machine running the sanitizer build is slow.
inline constexpr auto kStep = 30s;

// A port nobody listens on just now.
int FreePort();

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

  // Starts vantrel-host and waits until it listens.
  bool Start();
  bool WaitForLog(const std::string& text, std::chrono::milliseconds timeout);
  std::string Log() const;
  void Signal(int signal);
  // The host's exit code, or -1 when it had to be killed.
  int Finish(std::chrono::milliseconds timeout);

 private:
  harness::TempGameDir dir_;
  Ports ports_;
  pid_t pid_ = -1;
  std::size_t logMark_ = 0;
};

// A client program on an 80 x 25 pseudo-terminal with TERM=xterm.
class Terminal {
 public:
  explicit Terminal(const std::vector<std::string>& argv);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Waits until `text` shows after the last match (escape sequences removed).
  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout);
  void Send(const std::string& keys);
  std::string Text() const;
  // Waits for the client to end; true when it did.
  bool Ended(std::chrono::milliseconds timeout);

 private:
  void ReadSome(int timeoutMs);

  pid_t pid_ = -1;
  int master_ = -1;
  std::string raw_;
  std::size_t mark_ = 0;
};

std::vector<std::string> TelnetCommand(int port);
std::vector<std::string> SshCommand(int port, const std::string& user, const std::string& password);

// A bare TCP connection from `source` (any 127.x.y.z address is this machine).
class RawClient {
 public:
  RawClient(int port, const std::string& source);
  ~RawClient();
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return fd_ >= 0; }
  void Send(const std::string& bytes);
  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout);
  // True when the host closed the connection within `timeout`.
  bool Closed(std::chrono::milliseconds timeout);
  std::string Text() const;

 private:
  // False once the far end has closed.
  bool ReadSome(int timeoutMs);

  int fd_ = -1;
  bool closed_ = false;
  std::string raw_;
  std::size_t mark_ = 0;
};

// Where player `name` (as the drop file gave it) is, from the game's files; -1 when
// there is no such player.
int SectorOfPlayer(const harness::TempGameDir& dir, const std::string& name);
// Sector 1's first warp.
int FirstWarpOfSectorOne(const harness::TempGameDir& dir);

}  // namespace hosttest
