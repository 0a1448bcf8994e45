#pragma once
// A Door wired to the scripted fakes, set up as if the kit's start-up had run.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "doorkit/door.h"
#include "testing/fakes.h"

namespace harness {

struct TestDoorOptions {
  bool local = false;  // true: a local logon, keys from the sysop's keyboard
  std::uint16_t graphicsLevel = 3;
  std::string firstName = "TEST";
  std::string lastName = "PILOT";
  std::int16_t minutesAllowed = 60;
  std::uint8_t nodeNumber = 1;
  bool statusLine = true;
};

class TestDoor {
 public:
  explicit TestDoor(TestDoorOptions options = {});
  TestDoor(const TestDoor&) = delete;
  TestDoor& operator=(const TestDoor&) = delete;

  // Keys from the caller (remote) or the sysop's keyboard (local).
  void Type(std::string_view keys);
  void TypeLocal(std::string_view keys) { terminal.Type(keys); }
  void TypeExtended(std::uint8_t scanCode) { terminal.TypeExtended(scanCode); }
  // Raw bytes the caller received, and their plain text.
  const std::string& Received() const { return port.Received(); }
  std::string CallerText() const;
  void ClearReceived() { port.ClearReceived(); }
  // One row of the local screen with trailing blanks removed, and all rows joined.
  std::string ScreenRow(int row) const;
  std::string ScreenText() const;
  void DropCarrier() { port.DropCarrier(); }
  void AdvanceClock(int seconds) { clock.AdvanceSeconds(seconds); }

  FakeClock clock;
  ScriptedTerminal terminal;
  ScriptedPort port;
  ScriptWaiter waiter{&clock};
  doorkit::Door door;
};

// Changes a door's settings as the control file or the drop file would have set them.
void EditConfig(doorkit::Door& door, const std::function<void(doorkit::DoorConfig&)>& edit);
void EditCaller(doorkit::Door& door, const std::function<void(doorkit::CallerInfo&)>& edit);

}  // namespace harness
