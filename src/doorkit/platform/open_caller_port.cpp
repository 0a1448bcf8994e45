// Which layer carries the caller, from what the drop file and the command line said.
#include <unistd.h>

#include "doorkit/platform/caller_ports.h"

namespace doorkit {

std::unique_ptr<CallerPort> OpenCallerPort(const DoorConfig& config, const CallerInfo& caller) {
  switch (caller.link) {
    case CallerLink::kStdio:
      return std::make_unique<StdioPort>(STDIN_FILENO, STDOUT_FILENO);
    case CallerLink::kTelnetSocket:
      if (IsConnectedSocket(caller.socketHandle)) return std::make_unique<TelnetPort>(caller.socketHandle);
      // Some BBSes name no real socket (-1) and run the door on pipes instead. Standard
      // input and output are taken only when they are no terminal: a terminal may be the
      // sysop's, and then /STDIO says so.
      if (isatty(STDIN_FILENO) == 0 && isatty(STDOUT_FILENO) == 0)
        return std::make_unique<StdioPort>(STDIN_FILENO, STDOUT_FILENO);
      return nullptr;
    case CallerLink::kSerial:
      break;
  }
  auto serial = std::make_unique<SerialPort>(SerialDevice(config), CallLineSpeed(config, caller));
  if (!serial->IsOpen()) return nullptr;
  return serial;
}

}  // namespace doorkit
