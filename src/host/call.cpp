#include "host/call.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>

#include "host/account_file.h"
#include "host/account_name.h"
#include "host/caller_io.h"
#include "host/door_launch.h"
#include "host/game_control.h"
#include "host/host_log.h"
#include "host/login_dialogue.h"
#include "host/node_table.h"
#include "host/rlogin_stream.h"
#include "host/socket_io.h"
#include "host/ssh_server_key.h"
#include "host/ssh_stream.h"
#include "host/telnet_stream.h"
#include "host/web_connection.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kNegotiateMs = 2000;
constexpr int kNoticeMs = 2000;
// After a hang-up the door saves and ends; one that takes longer than this is killed.
constexpr int kDoorGraceMs = 15000;
constexpr int kBridgeWriteMs = 30000;

// What a connection is called in the log.
std::string Who(const CallControl& call) { return std::string(ProtocolName(call.protocol())) + " " + call.peer(); }

class NodeHold {
 public:
  NodeHold(NodeTable& nodes, int node) : nodes_(nodes), node_(node) {}
  ~NodeHold() { nodes_.Release(node_); }
  NodeHold(const NodeHold&) = delete;
  NodeHold& operator=(const NodeHold&) = delete;

 private:
  NodeTable& nodes_;
  int node_;
};

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// glibc 2.36 declares pidfd_open without C linkage, so the system call is made itself.
int PidDescriptor(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

// Waits up to `ms` for the door to end; its exit code, or -1 when it had to be killed
// or died of a signal.
int AwaitDoor(pid_t pid, int pidfd, int ms, HostLog& log, int node) {
  pollfd p{pidfd, POLLIN, 0};
  if (poll(&p, 1, ms) == 0) {
    log.Line("node " + std::to_string(node) + ": the door did not end after the hang-up, killed");
    kill(pid, SIGKILL);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A telnet or rlogin caller: the door has the socket; the host only waits, and on
// shutdown tells the caller and hangs up, which the door takes as a lost carrier.
int WaitForDoor(CallControl& call, pid_t pid, int pidfd, HostLog& log, int node) {
  pollfd fds[2] = {{pidfd, POLLIN, 0}, {call.stopFd(), POLLIN, 0}};
  while (poll(fds, 2, -1) < 0 && errno == EINTR) {
  }
  if (fds[0].revents == 0) {
    SendWithin(call.socket(), std::string("\r\n") + kShutdownLine + "\r\n", kNoticeMs);
    HangUp(call.socket());
  }
  return AwaitDoor(pid, pidfd, fds[0].revents != 0 ? -1 : kDoorGraceMs, log, node);
}

// An SSH (or other bridged) caller: bytes are carried both ways until one side ends.
int BridgeToDoor(CallControl& call, CallerStream& stream, int hostEnd, pid_t pid, int pidfd, HostLog& log,
                 int node) {
  char buffer[16384];
  bool stopped = false;
  for (bool running = true; running;) {
    std::string typed;
    if (!stream.ReadAvailable(typed)) break;
    if (!typed.empty() && !SendWithin(hostEnd, typed, kBridgeWriteMs)) break;
    pollfd fds[4] = {{stream.socket(), POLLIN, 0}, {hostEnd, POLLIN, 0}, {call.stopFd(), POLLIN, 0}, {pidfd, POLLIN, 0}};
    if (poll(fds, 4, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[2].revents != 0) {
      stopped = true;
      break;
    }
    // After the door's end, what it wrote last is still passed on.
    const bool doorEnded = fds[3].revents != 0;
    if (fds[1].revents != 0 || doorEnded) {
      for (;;) {
        const ssize_t n = recv(hostEnd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || !stream.Write(std::string_view(buffer, static_cast<std::size_t>(n)), kBridgeWriteMs)) {
          running = false;
          break;
        }
      }
      if (doorEnded) running = false;
    }
  }
  if (stopped) stream.Write(std::string("\r\n") + kShutdownLine + "\r\n", kNoticeMs);
  // The door sees its line end as a hang-up.
  shutdown(hostEnd, SHUT_RDWR);
  return AwaitDoor(pid, pidfd, kDoorGraceMs, log, node);
}

void PlayOnNode(HostContext& context, CallControl& call, CallerStream& stream, const std::string& name, int number) {
  const std::shared_ptr<const HostSettings> settings = context.settings();
  const GameControl game = ReadGameControl(context.directory);
  const std::optional<int> node = context.nodes.Claim(game.maxNodes);
  if (!node) {
    stream.Write(std::string("\r\n") + kBusyLine + "\r\n", kNoticeMs);
    context.log.Line("refused " + Who(call) + " (" + name + "): all nodes busy");
    return;
  }
  const NodeHold hold(context.nodes, *node);
  DoorCall door;
  door.node = *node;
  door.name = name;
  door.accountNumber = number;
  door.minutes = settings->callMinutes;
  door.terminal = stream.terminal();
  door.link = stream.link();

  Descriptor hostEnd;
  Descriptor doorEnd;
  int callerFd = call.socket();
  if (door.link == DoorLink::kBridged) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
      context.log.Line("node " + std::to_string(*node) + ": no socket pair for the door");
      return;
    }
    hostEnd.Reset(ends[0]);
    doorEnd.Reset(ends[1]);
    callerFd = ends[1];
  }
  if (!call.EndLogin()) return;
  stream.PrepareHandOver();
  const std::string dropFolder = context.directory + "/" + settings->nodeFolder + "/NODE" + std::to_string(*node);
  const std::string program = settings->doorProgram.empty() ? context.doorProgram : settings->doorProgram;
  std::string error;
  const pid_t pid = StartDoor(program, dropFolder, door, settings->boardName, callerFd, error);
  doorEnd.Reset();
  if (pid < 0) {
    context.log.Line("node " + std::to_string(*node) + ": the door did not start: " + error);
    stream.Write("\r\nThe game cannot start just now. Please call back later.\r\n", kNoticeMs);
    return;
  }
  const Descriptor pidfd(PidDescriptor(pid));
  context.log.Line("node " + std::to_string(*node) + " start: " + name + " (" + Who(call) + "), pid " +
                   std::to_string(pid) + (door.terminal.utf8 ? ", UTF-8" : ", CP437"));
  const OnlineCallers::Entry online = context.online.Add(*node, ProtocolName(call.protocol()));
  stream.Playing(name);
  const auto started = Clock::now();
  int code = -1;
  if (pidfd.get() < 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  } else if (door.link == DoorLink::kBridged) {
    code = BridgeToDoor(call, stream, hostEnd.get(), pid, pidfd.get(), context.log, *node);
  } else {
    code = WaitForDoor(call, pid, pidfd.get(), context.log, *node);
  }
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(Clock::now() - started).count();
  context.log.Line("node " + std::to_string(*node) + " end: " + name + ", exit code " + std::to_string(code) + ", " +
                   std::to_string(minutes) + " min");
}

// The caller may not get further; a shutdown is said as such.
void SayEnd(CallControl& call, CallerIo& io) {
  if (call.stopping()) io.Say(std::string("\n") + kShutdownLine + "\n");
}

bool NodesFree(HostContext& context) { return context.nodes.AnyFree(ReadGameControl(context.directory).maxNodes); }

void RefuseBusy(HostContext& context, CallControl& call, CallerIo& io) {
  io.Say(std::string("\n") + kBusyLine + "\n");
  context.log.Line("refused " + Who(call) + ": all nodes busy");
}

void TelnetCall(HostContext& context, CallControl& call) {
  TelnetStream stream(call.socket(), call.peer());
  CallerIo io(stream, call.stopFd());
  if (!stream.Negotiate(kNegotiateMs, call.stopFd())) return SayEnd(call, io);
  LogInAndPlay(context, call, stream);
}

void SshCall(HostContext& context, CallControl& call) {
  if (context.sshKey == nullptr) return;
  SshStream stream(call.socket(), call.peer());
  const SshPasswordCheck check = [&](const std::string& user, const std::string& password) -> std::optional<SshLogin> {
    if (AccountKey(user) == "NEW") return SshLogin{true, {}, 0};
    SshLogin login{false, user, 0};
    if (context.accounts.Verify(login.name, password, login.number)) return login;
    context.log.Line(Who(call) + ": wrong password for \"" + user.substr(0, 40) + "\"");
    return std::nullopt;
  };
  const int loginMs = context.settings()->loginSeconds * 1000;
  switch (stream.Accept(*context.sshKey, loginMs, call.stopFd(), check)) {
    case SshStream::Outcome::kTooManyTries:
      context.log.Line("refused " + Who(call) + ": three wrong tries");
      return;
    case SshStream::Outcome::kGone:
      context.log.Line("ended " + Who(call) + ": no SSH login (" + stream.error() + ")");
      return;
    case SshStream::Outcome::kShell:
      break;
  }
  CallerIo io(stream, call.stopFd());
  if (!NodesFree(context)) return RefuseBusy(context, call, io);
  SshLogin login = stream.login();
  if (login.newUser) {
    const LoginResult made = Register(io, context.accounts, context.directory,
                                      [&](std::string_view note) { context.log.Line(Who(call) + ": " + std::string(note)); });
    if (made.kind != LoginResult::Kind::kRegistered) return SayEnd(call, io);
    context.log.Line("registered " + made.name + " (" + Who(call) + ")");
    login.name = made.name;
    login.number = made.number;
  }
  context.log.Line("login " + login.name + " (" + Who(call) + ")");
  PlayOnNode(context, call, stream, login.name, login.number);
}

void RloginCall(HostContext& context, CallControl& call) {
  RloginStream stream(call.socket(), call.peer());
  CallerIo io(stream, call.stopFd());
  if (!stream.ReadHello(context.settings()->loginSeconds * 1000, call.stopFd())) {
    context.log.Line("refused " + Who(call) + ": no rlogin opening");
    return;
  }
  const std::string name = RloginCallerName(stream.hello());
  if (const std::string problem = AccountNameProblem(name); !problem.empty()) {
    io.Say("That name cannot play here. " + problem + "\n");
    context.log.Line("refused " + Who(call) + ": bad name \"" + name.substr(0, 40) + "\"");
    return;
  }
  if (!NodesFree(context)) return RefuseBusy(context, call, io);
  context.log.Line("login " + name + " (" + Who(call) + ", vouched for)");
  PlayOnNode(context, call, stream, name, 0);
}

}  // namespace

void LogInAndPlay(HostContext& context, CallControl& call, CallerStream& stream) {
  CallerIo io(stream, call.stopFd());
  if (!NodesFree(context)) return RefuseBusy(context, call, io);
  const LoginResult login =
      LogIn(io, context.accounts, context.directory, [&](std::string_view note) { context.log.Line(Who(call) + ": " + std::string(note)); });
  switch (login.kind) {
    case LoginResult::Kind::kTooManyTries:
      context.log.Line("refused " + Who(call) + ": three wrong tries");
      return;
    case LoginResult::Kind::kGone:
      return SayEnd(call, io);
    case LoginResult::Kind::kRegistered:
      context.log.Line("registered " + login.name + " (" + Who(call) + ")");
      break;
    case LoginResult::Kind::kLoggedIn:
      break;
  }
  context.log.Line("login " + login.name + " (" + Who(call) + ")");
  PlayOnNode(context, call, stream, login.name, login.number);
}

const char* ProtocolName(Protocol protocol) {
  switch (protocol) {
    case Protocol::kTelnet:
      return "telnet";
    case Protocol::kSsh:
      return "ssh";
    case Protocol::kRlogin:
      return "rlogin";
    case Protocol::kWeb:
      return "web";
  }
  return "?";
}

CallControl::CallControl(int socket, std::string peer, Protocol protocol)
    : socket_(socket), stopFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), peer_(std::move(peer)), protocol_(protocol) {}

CallControl::~CallControl() {
  close(socket_);
  if (stopFd_ >= 0) close(stopFd_);
}

void CallControl::Wake() {
  const std::uint64_t one = 1;
  if (write(stopFd_, &one, sizeof one) < 0) return;
}

void CallControl::Stop() {
  stopping_ = true;
  Wake();
}

void CallControl::SetLoginDeadline(Clock::time_point deadline) {
  loginDeadline_ = std::max<std::int64_t>(1, deadline.time_since_epoch().count());
}

bool CallControl::EndLogin() { return loginDeadline_.exchange(0) != kExpired; }

// The deadline is swapped out in one step, so a caller who gets through at that very
// moment is either hung up or not, never hung up while his door starts.
bool CallControl::ExpireIfOverdue(Clock::time_point now) {
  std::int64_t deadline = loginDeadline_;
  if (deadline <= 0 || now.time_since_epoch().count() < deadline) return false;
  if (!loginDeadline_.compare_exchange_strong(deadline, kExpired)) return false;
  Wake();
  HangUp(socket_);
  return true;
}

void RunCall(HostContext& context, CallControl& call) {
  switch (call.protocol()) {
    case Protocol::kTelnet:
      TelnetCall(context, call);
      break;
    case Protocol::kSsh:
      SshCall(context, call);
      break;
    case Protocol::kRlogin:
      RloginCall(context, call);
      break;
    case Protocol::kWeb:
      ServeWebConnection(context, call);
      break;
  }
  call.EndLogin();
  call.finished = true;
}

}  // namespace host
