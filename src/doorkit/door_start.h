#pragma once
// The kit's start-up: control file, command line, drop file, the caller's line, the title.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doorkit/door.h"

namespace doorkit {

// Opens the caller's line for the call the drop file describes; null when it cannot be
// opened.
using PortOpener = std::function<std::unique_ptr<CallerPort>(const DoorConfig&, const CallerInfo&)>;

struct DoorStart {
  std::string controlFile;
  std::vector<std::string> args;
  // The highest node number the program serves; a start on a higher one (or on none of
  // 1..highest) is refused before anything is written.
  std::uint8_t highestNode = 255;
  // Used when a BBS starts the door for a caller (main passes the platform's
  // OpenCallerPort); the door keeps the port and closes it when it goes. Without an
  // opener the attached port is used.
  PortOpener openPort = nullptr;
};

// Leaves the door configured for the call. Ends the program (ProgramEnd) on the kit's own
// stops, with the door still there for the exit steps.
void StartDoor(Door& door, const DoorStart& start);

// True when the command line holds /STDIO, the caller is on standard input and output,
// and it is no local logon: the sysop's console must then stay headless.
bool CallerOnStdio(const std::vector<std::string>& args);

}  // namespace doorkit
