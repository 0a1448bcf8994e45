#pragma once
// Starting the door for a node the way a BBS does: a DOOR32.SYS in a folder of the
// node's own, the game directory as the working directory, the caller's socket
// inherited (or the caller on standard input and output for bridged callers).
#include <sys/types.h>

#include <string>
#include <vector>

#include "host/caller_stream.h"

namespace host {

// The descriptor number a telnet caller's socket has in the door.
inline constexpr int kDoorSocketFd = 3;

struct DoorCall {
  int node = 0;
  std::string name;
  int accountNumber = 0;
  int minutes = 60;
  TerminalInfo terminal;
  DoorLink link = DoorLink::kTelnetSocket;
  std::string directory;  // the galaxy the door runs in; empty: the host's own directory
};

// The DOOR32.SYS text for `call`.
std::string Door32Text(const DoorCall& call, const std::string& boardName);

// The door's command line after the program name.
std::vector<std::string> DoorArguments(const DoorCall& call, const std::string& dropFolder);

// What the door inherits: the caller, and the node's lock the host took for it.
struct DoorFiles {
  int caller = -1;
  int nodeLock = -1;
};

// Writes the drop file into `dropFolder` (made when missing) and starts `program` with
// the caller as descriptor kDoorSocketFd for a telnet socket, as standard input and
// output otherwise, and the node's lock as the descriptor the door takes it over
// from. The door gets a session of its own, so a Ctrl-C at the host's terminal
// reaches only the host. Returns the pid, or -1 with `error` set.
pid_t StartDoor(const std::string& program, const std::string& dropFolder, const DoorCall& call,
                const std::string& boardName, const DoorFiles& files, std::string& error);

}  // namespace host
