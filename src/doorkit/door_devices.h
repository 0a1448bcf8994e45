#pragma once
// The platform pieces a door talks through; all owned elsewhere (main or a test).

namespace doorkit {

class CallerPort;
class Clock;
class InputWaiter;
class SysopTerminal;

struct DoorDevices {
  Clock* clock = nullptr;
  SysopTerminal* terminal = nullptr;
  InputWaiter* waiter = nullptr;
  CallerPort* port = nullptr;  // may stay null: local mode, or until the port is opened
};

}  // namespace doorkit
