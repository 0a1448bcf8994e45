/*
 * Turns a DoorCall into a running door process. StartDoor writes the text from Door32Text into the
 * drop folder, lays out the child's descriptors and signals, and spawns the program with the words
 * from DoorArguments. The link kind must be read the same way in all three: it decides the socket
 * number in the drop file, the /STDIO switch and where the caller's descriptor lands.
 */
#include "host/door_launch.h"
#include "host/private_file.h"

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

}  // namespace

// A drop file is read by line position, so the order and number of entries are fixed. The second
// line has to agree with StartDoor's descriptors: 3 for a telnet socket, 0 when the caller is on
// standard input.
std::string Door32Text(const DoorCall& call, const std::string& boardName) {
  const bool telnet = call.link == DoorLink::kTelnetSocket;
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

// The program name is left out; StartDoor puts it in front.
std::vector<std::string> DoorArguments(const DoorCall& call, const std::string& dropFolder) {
  std::vector<std::string> args = {std::to_string(call.node), "/DROP:" + dropFolder};
  if (call.link != DoorLink::kTelnetSocket) args.push_back("/STDIO");
  if (call.terminal.utf8) args.push_back("/UTF8");
  return args;
}

pid_t StartDoor(const std::string& program, const std::string& dropFolder, const DoorCall& call,
                const std::string& boardName, int callerFd, std::string& error) {
  std::error_code made;
  std::filesystem::create_directories(dropFolder, made);
  // The error code is tested, not the return value: create_directories also returns false when the
  // folder is already there.
  if (made) {
    error = dropFolder + ": " + made.message();
    return -1;
  }
  // Written before the spawn, so the door finds the file complete from its first moment.
  if (!WriteFileAtomically(dropFolder + "/DOOR32.SYS", Door32Text(call, boardName), error)) return -1;

  SpawnSetup setup;
  // The child carries out these actions in the order they are added: first /dev/null on 0 and 1,
  // then the caller's descriptor, and last the closing of the rest. For a telnet socket 0 and 1
  // stay on /dev/null; otherwise the dup2 calls below replace them.
  posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDWR, 0);
  posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, "/dev/null", O_RDWR, 0);
  if (call.link == DoorLink::kTelnetSocket) {
    // dup2 onto itself would keep close-on-exec set, so a socket that already is
    // descriptor 3 goes through another number first.
    if (callerFd == kDoorSocketFd) {
      posix_spawn_file_actions_adddup2(&setup.actions, callerFd, kDoorSocketFd + 1);
      posix_spawn_file_actions_adddup2(&setup.actions, kDoorSocketFd + 1, kDoorSocketFd);
    } else {
      posix_spawn_file_actions_adddup2(&setup.actions, callerFd, kDoorSocketFd);
    }
  } else {
    posix_spawn_file_actions_adddup2(&setup.actions, callerFd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, callerFd, STDOUT_FILENO);
  }
  // Nothing else of the host's reaches the door, whatever another thread opened.
  posix_spawn_file_actions_addclosefrom_np(&setup.actions, kDoorSocketFd + 1);

  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int s : {SIGPIPE, SIGTERM, SIGHUP, SIGINT, SIGCHLD}) sigaddset(&defaults, s);
  // A signal mask and ignored signals survive exec, so the door would otherwise inherit whatever
  // the host blocks or ignores, and a hang-up or terminate signal might not reach it.
  posix_spawnattr_setsigmask(&setup.attributes, &none);
  posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> args = DoorArguments(call, dropFolder);
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change or go away before posix_spawn
  // returns.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (const int failed = posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
      failed != 0) {
    error = program + ": " + std::strerror(failed);
    return -1;
  }
  return pid;
}

}  // namespace host
