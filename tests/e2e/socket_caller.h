#pragma once
// The two ends of a BBS start without a terminal: the door as a process with no console
// (standard error kept for the test), and a telnet caller on the other end of a socket.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace e2e {

// The door started as a BBS starts it: no terminal; descriptor 10 is `callerFd` when
// given; standard error is collected.
class HeadlessDoor {
 public:
  HeadlessDoor(const std::string& directory, const std::vector<std::string>& args, int callerFd = -1);
  ~HeadlessDoor();
  HeadlessDoor(const HeadlessDoor&) = delete;
  HeadlessDoor& operator=(const HeadlessDoor&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The exit code, or -1 when the door had to be killed.
  int Finish(std::chrono::milliseconds timeout);
  const std::string& errors() const { return errors_; }

 private:
  void ReadErrors(int timeoutMs);

  pid_t pid_ = -1;
  int errorsFd_ = -1;
  std::string errors_;
};

// A telnet client's view of the door: data with the commands taken out, commands apart.
class SocketCaller {
 public:
  explicit SocketCaller(int socket) : socket_(socket) {}
  ~SocketCaller();
  SocketCaller(const SocketCaller&) = delete;
  SocketCaller& operator=(const SocketCaller&) = delete;

  // Reads until `text` appears after the mark (which then moves past it), the door
  // closes its end, or the timeout passes.
  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout);
  void Send(const std::string& bytes);
  // False once the door has closed its end.
  bool ReadSome(int timeoutMs);
  std::string Text() const;
  const std::string& data() const { return data_; }
  const std::string& commands() const { return commands_; }

 private:
  void Take(unsigned char c);

  int socket_;
  int pending_ = 0;
  std::string data_;
  std::string commands_;
  std::size_t mark_ = 0;
};

// A socket pair: the door's end (for HeadlessDoor or PtyOptions) and the caller's.
struct SocketEnds {
  SocketEnds();
  int door = -1;
  int caller = -1;
};

// DOOR32.SYS naming descriptor 10 as the caller's telnet socket.
std::string Door32Sys(const std::string& realName, int node = 1, int minutes = 60);

// CPU time the process has used so far, in clock ticks.
long CpuTicks(pid_t pid);

}  // namespace e2e
