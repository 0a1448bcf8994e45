/*
 * Takes a caller from the login to the end of his game. LogInAndPlay looks for a free node and
 * runs the login; PlayOnNode then settles the galaxy, holds the account, claims a node, starts the
 * door process and waits for its end. A directly linked door gets the caller's own socket, a
 * bridged one gets one end of a socket pair whose other end BridgeToDoor serves. Both waits also
 * watch call.stopFd(), through which a shutdown or a take-over reaches a game in progress.
 */
#include "host/login_and_play.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>

#include "host/account_calls.h"
#include "host/account_file.h"
#include "host/account_name.h"
#include "host/caller_io.h"
#include "host/caller_stream.h"
#include "host/door_launch.h"
#include "host/galaxy_menu.h"
#include "host/game_control.h"
#include "host/host_log.h"
#include "host/login_dialogue.h"
#include "host/node_records.h"
#include "host/node_table.h"
#include "host/socket_io.h"
#include "store/node_lock.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

// The limit for parting words to a caller, kept short so that a stalled line cannot hold up the
// end of the call.
constexpr int kNoticeMs = 2000;
// How long a taken-over call may take beyond its door's grace to end.
constexpr auto kTakeOverSlack = std::chrono::seconds(10);

inline constexpr const char* kTakenOverLine = "Your account has logged in on another call. Goodbye.";

// Owns one descriptor and closes it on Reset or destruction. Copies are barred because two owners
// would close the same number twice.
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

// `killed` makes PlayOnNode clear the node's record in the door's place; `code` just goes to the
// log.
struct DoorEnd {
  int code = -1;        // the exit code; -1 when killed or ended by a signal
  bool killed = false;  // by the host, or by a signal
};

// Waits up to `ms` (-1: without limit) for the door to end, and kills it then.
DoorEnd AwaitDoor(pid_t pid, int pidfd, int ms, HostLog& log, int node, const char* why) {
  // A pidfd turns readable when its process ends, so a poll result of 0 means the time ran out.
  // With -1 the poll is skipped and waitpid does the waiting.
  pollfd p{pidfd, POLLIN, 0};
  DoorEnd end;
  if (ms >= 0 && poll(&p, 1, ms) == 0) {
    log.Line("node " + std::to_string(node) + ": the door did not end " + why + ", killed");
    kill(pid, SIGKILL);
  }
  int status = 0;
  // The door is collected after a kill too, or it would stay behind as a zombie; a signal in
  // between merely restarts the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A door that exits with 3 gives code 3 and killed false; one ended by SIGKILL gives -1 and
  // true.
  end.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  end.killed = !WIFEXITED(status);
  return end;
}

std::string EndNotice(const CallControl& call) {
  return std::string("\r\n") + (call.takenOver() ? kTakenOverLine : kShutdownLine) + "\r\n";
}

// A telnet or rlogin caller: the door has the socket. The host watches it for the
// caller's hang-up without reading; on shutdown or a take-over it tells the caller
// and hangs up, which the door takes as a lost carrier.
DoorEnd WaitForDoor(CallControl& call, pid_t pid, int pidfd, HostLog& log, int node, int graceMs) {
  // POLLRDHUP reports that the caller closed his side without taking any bytes, which belong to
  // the door.
  pollfd fds[3] = {{pidfd, POLLIN, 0}, {call.stopFd(), POLLIN, 0}, {call.socket(), POLLRDHUP, 0}};
  while (poll(fds, 3, -1) < 0 && errno == EINTR) {
  }
  // The door's own end is looked at first, so a caller who drops at the same moment is not logged
  // as gone. The process has already ended, hence no time limit.
  if (fds[0].revents != 0) return AwaitDoor(pid, pidfd, -1, log, node, "");
  if (fds[1].revents != 0) {
    // The notice has to go out before HangUp, after which nothing more reaches the caller.
    SendWithin(call.socket(), EndNotice(call), kNoticeMs);
    HangUp(call.socket());
    return AwaitDoor(pid, pidfd, graceMs, log, node, "after the hang-up");
  }
  log.Line("node " + std::to_string(node) + ": the caller has gone");
  HangUp(call.socket());
  return AwaitDoor(pid, pidfd, graceMs, log, node, "after the caller had gone");
}

// An SSH or web caller: bytes are carried both ways until one side ends.
DoorEnd BridgeToDoor(CallControl& call, CallerStream& stream, int hostEnd, pid_t pid, int pidfd, HostLog& log,
                     int node, int writeMs, int graceMs) {
  char buffer[16384];
  bool stopped = false;
  for (bool running = true; running;) {
    std::string typed;
    // Due work and waiting input are handled before each poll, and MsUntilDue limits the sleep so
    // that the next due work is not missed.
    if (!stream.DoDue(writeMs) || !stream.ReadAvailable(typed)) break;
    if (!typed.empty() && !SendWithin(hostEnd, typed, writeMs)) break;
    pollfd fds[4] = {{stream.socket(), POLLIN, 0}, {hostEnd, POLLIN, 0}, {call.stopFd(), POLLIN, 0}, {pidfd, POLLIN, 0}};
    if (poll(fds, 4, stream.MsUntilDue()) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[2].revents != 0) {
      // The notice waits until after the loop, so it cannot land between two pieces of the door's
      // output.
      stopped = true;
      break;
    }
    // After the door's end, what it wrote last is still passed on.
    const bool doorEnded = fds[3].revents != 0;
    if (fds[1].revents != 0 || doorEnded) {
      // Reads on until the socket pair is empty, so a door that wrote more than one buffer before
      // it ended still gets all of it passed on.
      for (;;) {
        // hostEnd is a blocking socket. Without MSG_DONTWAIT the last recv would sleep, and
        // neither typed bytes nor a stop would be noticed.
        const ssize_t n = recv(hostEnd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes mean the door closed its end; that, a read error or a failed write to the
        // caller ends the bridge.
        if (n <= 0 || !stream.Write(std::string_view(buffer, static_cast<std::size_t>(n)), writeMs)) {
          running = false;
          break;
        }
      }
      if (doorEnded) running = false;
    }
  }
  if (stopped) stream.Write(EndNotice(call), kNoticeMs);
  // The door sees its line end as a hang-up.
  shutdown(hostEnd, SHUT_RDWR);
  // All ways out of the loop meet here. A door that has already ended is collected at once, any
  // other gets `graceMs` to react.
  return AwaitDoor(pid, pidfd, graceMs, log, node, "after the hang-up");
}

// Waits until node `node` no longer runs; false at the deadline.
bool AwaitNodeFree(const std::string& directory, int node, Clock::time_point deadline) {
  while (store::NodeIsRunning(directory, node)) {
    if (Clock::now() >= deadline) return false;
    // A poll without descriptors is just a sleep of 100 ms, so the node is checked about ten times
    // a second.
    pollfd none{-1, 0, 0};
    poll(&none, 0, 100);
  }
  return true;
}

// One call per account: true once this call holds the account and no node plays its
// player, after the caller chose to end an older call; false when this call ends.
bool HoldAccount(HostContext& context, Galaxy& galaxy, CallControl& call, CallerIo& io, const std::string& key) {
  const int graceMs = context.settings()->doorGraceSeconds * 1000;
  // Ending the older call does not yet give this one the account: another call may take it in
  // between. Each round therefore registers anew, and after three the caller is asked to call
  // later.
  for (int round = 0; round < 3; ++round) {
    std::shared_ptr<CallControl> older;
    int node = 0;
    // A returned holder means that the account is taken; an empty result means that this call now
    // holds it.
    if (std::optional<AccountCalls::Holder> holder = galaxy.accountCalls.Register(key, call.shared_from_this())) {
      older = holder->call;
      // A holder that has not claimed its node yet shows 0, so NodeOf is given up to the door's
      // grace to come up with the number.
      node = holder->node != 0 ? holder->node
                               : galaxy.accountCalls.NodeOf(key, Clock::now() + std::chrono::milliseconds(graceMs));
    } else {
      // Holding the account among this host's calls is not enough: a door started elsewhere may be
      // playing the same player, and only the galaxy's directory shows that.
      node = NodeOfPlayer(galaxy.directory, key);
      if (node == 0) return true;
      // The account is given back before the question, so none of the returns below leaves it
      // registered to a call that did not get through.
      galaxy.accountCalls.Unregister(key, call);
    }
    const std::optional<std::string> answer =
        io.Ask("You are already playing on node " + std::to_string(node) + ". End that call and continue here (Y/N)? ",
               3, false);
    if (!answer) return false;
    // A bare Enter counts as no, and testing for it first keeps front() off an empty string.
    if (answer->empty() || (answer->front() != 'Y' && answer->front() != 'y')) {
      context.log.Line("ended " + Who(call) + ": kept the older call on node " + std::to_string(node));
      return false;
    }
    context.log.Line(Who(call) + ": ends the older call on node " + std::to_string(node));
    // With the default grace of 15 seconds this makes 25: the door may use up its grace, and 10
    // more are left for the older call to finish.
    const auto deadline = Clock::now() + std::chrono::milliseconds(graceMs) + kTakeOverSlack;
    if (older != nullptr) {
      older->TakeOver();
      // Lets go of the older call before the wait, so this thread does not keep its object alive.
      older.reset();
      if (!galaxy.accountCalls.WaitFree(key, deadline)) break;
    } else if (node != 0) {
      // A door this host did not start: asked to end as a BBS would at shutdown.
      if (!SignalNodeHolder(galaxy.directory, node, SIGTERM)) break;
      // Subtracting the slack leaves just the grace for SIGTERM to work, 15 seconds by default;
      // the remaining 10 are for the SIGKILL below to take effect.
      if (!AwaitNodeFree(galaxy.directory, node, deadline - kTakeOverSlack)) {
        SignalNodeHolder(galaxy.directory, node, SIGKILL);
        if (!AwaitNodeFree(galaxy.directory, node, deadline)) break;
        // A killed door had no chance to remove its own record.
        ClearNodeRecord(galaxy.directory, node);
      }
    }
  }
  io.Say("The older call could not be ended. Please call again later.\n");
  context.log.Line("ended " + Who(call) + ": the older call of " + QuotedName(key) + " did not end");
  return false;
}

// The galaxy `name` plays in: the one `named` by his board or page, else his choice;
// nullptr when the call ends.
Galaxy* PickGalaxy(HostContext& context, CallControl& call, CallerIo& io, const std::string& name,
                   std::string_view named) {
  // With a single galaxy there is no menu to fall back on, so an unknown name is not logged then.
  if (!named.empty() && FindGalaxy(context.galaxies, named) == nullptr && context.galaxies.size() > 1)
    context.log.Line(Who(call) + ": no galaxy " + QuotedName(std::string(named)) + ", the menu instead");
  Galaxy* chosen = ChooseGalaxy(io, context.galaxies, named);
  if (chosen != nullptr) return chosen;
  context.log.Line("ended " + Who(call) + " (" + name + "): chose no galaxy");
  SayEnd(call, io);
  return nullptr;
}

}  // namespace

// Says something only when the call is being stopped; a caller who left by himself gets no line.
void SayEnd(CallControl& call, CallerIo& io) {
  if (call.stopping()) io.Say(std::string("\n") + kShutdownLine + "\n");
}

void PlayOnNode(HostContext& context, CallControl& call, CallerStream& stream, const std::string& name, int number,
                std::string_view named) {
  // One snapshot serves the whole call, so settings re-read during the game do not change its
  // limits halfway.
  const std::shared_ptr<const HostSettings> settings = context.settings();
  const std::string key = AccountKey(name);
  Galaxy* chosen = nullptr;
  {
    // This CallerIo ends with its block, before the stream is made ready for the door.
    CallerIo io(stream, call.stopFd());
    chosen = PickGalaxy(context, call, io, name, named);
    if (chosen == nullptr || !HoldAccount(context, *chosen, call, io, key)) return;
  }
  Galaxy& galaxy = *chosen;
  // HoldAccount left the account registered, and this object gives it up on every return below. It
  // is declared before `claimed` and so destroyed after it: a call waiting in WaitFree goes on
  // only when this node claim is gone.
  const AccountCallHold account(galaxy.accountCalls, key, call);
  const GameControl game = ReadGameControl(galaxy.directory);
  // NodesFree only looked before the login; this claim decides, and the last node may have gone to
  // someone else meanwhile.
  std::optional<ClaimedNode> claimed = galaxy.nodes.Claim(game.maxNodes);
  if (!claimed) {
    stream.Write(std::string("\r\n") + kBusyLine + "\r\n", kNoticeMs);
    context.log.Line("refused " + Who(call) + " (" + name + "): all nodes busy");
    return;
  }
  const int node = claimed->node();
  // From here on NodeOf can name the node to a second call that asks about this account.
  galaxy.accountCalls.SetNode(key, call, node);
  DoorCall door;
  door.node = node;
  door.name = name;
  door.accountNumber = number;
  door.minutes = settings->callMinutes;
  door.terminal = stream.terminal();
  door.link = stream.link();
  door.directory = galaxy.directory;

  Descriptor hostEnd;
  Descriptor doorEnd;
  int callerFd = call.socket();
  if (door.link == DoorLink::kBridged) {
    // ends[0] stays with the host and ends[1] goes to the door in place of the caller's socket.
    // SOCK_CLOEXEC keeps doors started by other threads from inheriting either.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
      context.log.Line("node " + std::to_string(node) + ": no socket pair for the door");
      return;
    }
    hostEnd.Reset(ends[0]);
    doorEnd.Reset(ends[1]);
    callerFd = ends[1];
  }
  // In the game now: the place before it is free for the next caller.
  context.admission.Leave(call);
  // On false no door is started, and the node and the account are released by their owners'
  // destructors.
  if (!call.EndLogin()) return;
  stream.PrepareHandOver();
  // Node 2 of a galaxy in /g gets /g/HOSTNODE/NODE2 with the default folder name.
  const std::string dropFolder = galaxy.directory + "/" + settings->nodeFolder + "/NODE" + std::to_string(node);
  const std::string program = settings->doorProgram.empty() ? context.doorProgram : settings->doorProgram;
  std::string error;
  const pid_t pid =
      StartDoor(program, dropFolder, door, settings->boardName, DoorFiles{callerFd, claimed->lockDescriptor()}, error);
  // The host's copy of the door's end has to go, or hostEnd would never report end of file after
  // the door closed its own. For a direct link there is nothing to close.
  doorEnd.Reset();
  if (pid < 0) {
    context.log.Line("node " + std::to_string(node) + ": the door did not start: " + error);
    stream.Write("\r\nThe game cannot start just now. Please call back later.\r\n", kNoticeMs);
    return;
  }
  // The door has not been waited for yet, so its pid cannot have passed to another process.
  const Descriptor pidfd(PidDescriptor(pid));
  const std::string where = galaxy.code.empty() ? "" : " of " + galaxy.code;
  context.log.Line("node " + std::to_string(node) + where + " start: " + name + " (" + Who(call) + "), pid " +
                   std::to_string(pid) + (door.terminal.utf8 ? ", UTF-8" : ", CP437"));
  // The entry needs a name to last until the return; an unnamed one would be destroyed on this
  // very line.
  const OnlineCallers::Entry online = galaxy.online.Add(node, ProtocolName(call.protocol()));
  stream.Playing(name, galaxy.directory);
  const auto started = Clock::now();
  const int writeMs = settings->writeSeconds * 1000;
  const int graceMs = settings->doorGraceSeconds * 1000;
  DoorEnd end;
  if (pidfd.get() < 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    end.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    end.killed = !WIFEXITED(status);
  } else if (door.link == DoorLink::kBridged) {
    end = BridgeToDoor(call, stream, hostEnd.get(), pid, pidfd.get(), context.log, node, writeMs, graceMs);
  } else {
    end = WaitForDoor(call, pid, pidfd.get(), context.log, node, graceMs);
  }
  // A door that could not clear its own record leaves it to the host, which still
  // holds the node.
  if (end.killed && !ClearNodeRecord(galaxy.directory, node))
    context.log.Line("node " + std::to_string(node) + ": its record in NODES.VTL could not be cleared");
  // The cast cuts off rather than rounds: 119 seconds are logged as 1 min.
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(Clock::now() - started).count();
  context.log.Line("node " + std::to_string(node) + " end: " + name + ", exit code " + std::to_string(end.code) + ", " +
                   std::to_string(minutes) + " min");
}

// Only a look, nothing is reserved. One free node in any galaxy is enough, as the caller has not
// chosen one yet.
bool NodesFree(HostContext& context) {
  for (const auto& galaxy : context.galaxies)
    if (galaxy->nodes.AnyFree(ReadGameControl(galaxy->directory).maxNodes)) return true;
  return false;
}

void RefuseBusy(HostContext& context, CallControl& call, CallerIo& io) {
  io.Say(std::string("\n") + kBusyLine + "\n");
  context.log.Line("refused " + Who(call) + ": all nodes busy");
}

// The hooks hold references to `context` and `call` and must not outlive them; LogInAndPlay passes
// them to LogIn while both exist.
LoginHooks HooksFor(HostContext& context, CallControl& call) {
  LoginHooks hooks;
  hooks.note = [&context, &call](std::string_view note) { context.log.Line(Who(call) + ": " + std::string(note)); };
  hooks.wrongPassword = [&context, &call] { context.Penalise(call.address(), "wrong password"); };
  hooks.registrationRefusal = [&context, &call] { return context.RegistrationRefusal(call.address()); };
  hooks.registered = [&context, &call] { context.Registered(call.address()); };
  return hooks;
}

void LogInAndPlay(HostContext& context, CallControl& call, CallerStream& stream, std::string_view game) {
  LoginResult login;
  {
    // The block ends this CallerIo before PlayOnNode sets up its own on the same stream.
    CallerIo io(stream, call.stopFd());
    // Asked before the login, so that no one types a password just to hear that all nodes are
    // busy.
    if (!NodesFree(context)) return RefuseBusy(context, call, io);
    login = LogIn(io, context.accounts, context.GameDirectories(), HooksFor(context, call));
    switch (login.kind) {
      case LoginResult::Kind::kTooManyTries:
        context.log.Line("refused " + Who(call) + ": three wrong tries");
        return;
      case LoginResult::Kind::kGone:
        return SayEnd(call, io);
      // A new account goes straight on to the game, like a login with an old one; the other two
      // outcomes return.
      case LoginResult::Kind::kRegistered:
        context.log.Line("registered " + login.name + " (" + Who(call) + ")");
        break;
      case LoginResult::Kind::kLoggedIn:
        break;
    }
  }
  context.log.Line("login " + login.name + " (" + Who(call) + ")");
  PlayOnNode(context, call, stream, login.name, login.number, game);
}

}  // namespace host
