/*
 * Starts a door program for one caller as a child process. StartDoor writes the drop file, copies
 * the caller's descriptor and any node lock, arranges the child's descriptors with spawn file
 * actions and returns the pid, or -1 with `error` set. The call's link decides the arrangement: a
 * telnet door finds the socket at kDoorSocketFd, while the others get the caller as standard input
 * and output. Door32Text and DoorArguments tell the door about the same choice, so the three must
 * change together.
 */
#include "host/door_launch.h"
#include "host/private_file.h"
#include "store/node_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

extern char** environ;

namespace host {

namespace {

// posix_spawn's pieces, released on every way out.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

constexpr int kFirstSpareFd = 10;

// Owns one descriptor and closes it on every way out of StartDoor; a negative number means there
// is none to close.
struct Descriptor {
  explicit Descriptor(int descriptor) : fd(descriptor) {}
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
};

}  // namespace

std::string Door32Text(const DoorCall& call, const std::string& boardName) {
  const bool telnet = call.link == DoorLink::kTelnetSocket;
  // The lines are known by their position alone, so none may be left out or moved, even when its
  // value is empty.
  const std::string lines[] = {
      "2",  // a telnet connection; for the others /STDIO says where the caller is
      std::to_string(telnet ? kDoorSocketFd : 0),
      "38400",
      boardName,
      std::to_string(call.accountNumber),
      call.name,
      call.name,
      "10",
      std::to_string(call.minutes),
      call.terminal.ansi ? "1" : "0",
      std::to_string(call.node)};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::vector<std::string> DoorArguments(const DoorCall& call, const std::string& dropFolder) {
  // The drop file's type goes with it, so GAME.CTL needs no line for the host.
  std::vector<std::string> args = {std::to_string(call.node), "/DROP:" + dropFolder, "/BBSTYPE:DOOR32"};
  // Node 3 on a plain socket with a UTF-8 terminal gets 3, /DROP:<folder>, /BBSTYPE:DOOR32,
  // /STDIO, /UTF8.
  if (call.link != DoorLink::kTelnetSocket) args.push_back("/STDIO");
  if (call.terminal.utf8) args.push_back("/UTF8");
  return args;
}

pid_t StartDoor(const std::string& program, const std::string& dropFolder, const DoorCall& call,
                const std::string& boardName, const DoorFiles& files, std::string& error) {
  std::error_code made;
  std::filesystem::create_directories(dropFolder, made);
  if (made) {
    error = dropFolder + ": " + made.message();
    return -1;
  }
  if (!WriteFileAtomically(dropFolder + "/DOOR32.SYS", Door32Text(call, boardName), error)) return -1;

  // Copies above the numbers the door gets, so no dup2 below overwrites another's
  // source; closed again once the door has started.
  const Descriptor caller(fcntl(files.caller, F_DUPFD_CLOEXEC, kFirstSpareFd));
  // A negative `nodeLock` means there is no lock to hand over, so -1 here is no error; the test
  // below tells that apart from a failed copy.
  const Descriptor lock(files.nodeLock < 0 ? -1 : fcntl(files.nodeLock, F_DUPFD_CLOEXEC, kFirstSpareFd));
  if (caller.fd < 0 || (files.nodeLock >= 0 && lock.fd < 0)) {
    error = std::string("no descriptor for the door: ") + std::strerror(errno);
    return -1;
  }
  SpawnSetup setup;
  // The child carries out these actions in the order they are added. /dev/null must be opened
  // before the caller's copies replace it, and the closing of higher descriptors must come last
  // because it also closes the sources of the dup2 calls.
  posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDWR, 0);
  posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, "/dev/null", O_RDWR, 0);
  if (call.link == DoorLink::kTelnetSocket) {
    posix_spawn_file_actions_adddup2(&setup.actions, caller.fd, kDoorSocketFd);
  } else {
    posix_spawn_file_actions_adddup2(&setup.actions, caller.fd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, caller.fd, STDOUT_FILENO);
  }
  // The number made by dup2 has no close-on-exec flag, so the lock stays open in the door although
  // its source is marked.
  if (lock.fd >= 0) posix_spawn_file_actions_adddup2(&setup.actions, lock.fd, store::kHandedNodeLockFd);
  if (!call.directory.empty()) posix_spawn_file_actions_addchdir_np(&setup.actions, call.directory.c_str());
  // Nothing else of the host's reaches the door, whatever another thread opened.
  posix_spawn_file_actions_addclosefrom_np(&setup.actions, store::kHandedNodeLockFd + 1);

  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int s : {SIGPIPE, SIGTERM, SIGHUP, SIGINT, SIGCHLD}) sigaddset(&defaults, s);
  // Blocked and ignored signals would otherwise pass from the host to the door.
  posix_spawnattr_setsigmask(&setup.attributes, &none);
  posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> args = DoorArguments(call, dropFolder);
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  // argv points into the strings of `args`, so `args` must stay unchanged until posix_spawn has
  // returned.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (const int failed = posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
      failed != 0) {
    error = program + ": " + std::strerror(failed);
    return -1;
  }
  return pid;
}

}  // namespace host
