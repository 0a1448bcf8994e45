// The door test bundle.
#include "testing/test_door.h"

#include "testing/ansi_text.h"

namespace harness {

// The fakes are declared before the door in the class, so they exist when their addresses are
// taken here. A local caller gets a null port; the port member still exists but is not wired in.
TestDoor::TestDoor(TestDoorOptions options)
    : door(doorkit::DoorDevices{&clock, &terminal, &waiter, options.local ? nullptr : &port}) {
  doorkit::CallerInfo& caller = door.caller;
  caller.userFirstName = options.firstName;
  caller.userLastName = options.lastName;
  caller.nodeNumber = options.nodeNumber;
  caller.localMode = options.local;
  caller.baudRate = options.local ? 0 : 38400;
  caller.graphicsLevel = options.graphicsLevel;
  caller.minutesAllowed = options.minutesAllowed;
  caller.accessLevel = 100;
  // The logon time comes from the fake clock, 10:00:00 on a new TestDoor, so it does not depend on
  // the host's time.
  const doorkit::DateTime now = clock.Now();
  caller.startHour = now.hour;
  caller.startMinute = now.minute;
  caller.startSecond = now.second;
  door.config.statusLine = options.statusLine;
  door.ansiGraphics = options.graphicsLevel >= 3;
  door.stackingEnabled = true;
}

void TestDoor::Type(std::string_view keys) {
  // Follows the door's current localMode, so keys go elsewhere if a test changes it after
  // construction.
  if (door.caller.localMode) {
    terminal.Type(keys);
  } else {
    port.Type(keys);
  }
}

std::string TestDoor::CallerText() const { return PlainText(port.Received()); }

std::string TestDoor::ScreenRow(int row) const {
  std::string text = door.screen().RowText(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string TestDoor::ScreenText() const {
  std::string text;
  // Rows count from 1, and a blank row still adds its newline.
  for (int row = 1; row <= door.screen().rows(); ++row) text += ScreenRow(row) + "\n";
  return text;
}

}  // namespace harness
