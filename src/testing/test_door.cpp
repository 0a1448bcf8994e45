// The door test bundle.
#include "testing/test_door.h"

#include "doorkit/local_screen.h"
#include "testing/ansi_text.h"

namespace harness {

namespace {

// The start time is read from the fake clock, so the clock must already be constructed when this
// runs.
doorkit::CallerInfo CallerFor(const TestDoorOptions& options, FakeClock& clock) {
  doorkit::CallerInfo caller;
  caller.userFirstName = options.firstName;
  caller.userLastName = options.lastName;
  caller.nodeNumber = options.nodeNumber;
  caller.localMode = options.local;
  caller.baudRate = options.local ? 0 : 38400;
  caller.graphicsLevel = options.graphicsLevel;
  caller.minutesAllowed = options.minutesAllowed;
  caller.accessLevel = 100;
  const doorkit::DateTime now = clock.Now();
  caller.startHour = now.hour;
  caller.startMinute = now.minute;
  caller.startSecond = now.second;
  return caller;
}

doorkit::DoorConfig ConfigFor(const TestDoorOptions& options) {
  doorkit::DoorConfig config;
  config.statusLine = options.statusLine;
  return config;
}

}  // namespace

// The door is handed pointers to the sibling members, so door must stay declared after them:
// members are built in declaration order. A local door gets a null port, and CallerFor matches
// that with a baud rate of 0.
TestDoor::TestDoor(TestDoorOptions options)
    : door(doorkit::DoorDevices{&clock, &terminal, &waiter, options.local ? nullptr : &port}, ConfigFor(options),
           CallerFor(options, clock)) {}

void TestDoor::Type(std::string_view keys) {
  // Goes by the door's current caller record, not the constructor's options, so keys follow a
  // later EditCaller that switches localMode.
  if (door.caller().localMode) {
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
  // Rows count from 1 up to and including rows(). A blank row still adds its newline, so line
  // positions match the screen.
  for (int row = 1; row <= door.screen().rows(); ++row) text += ScreenRow(row) + "\n";
  return text;
}

void EditConfig(doorkit::Door& door, const std::function<void(doorkit::DoorConfig&)>& edit) {
  doorkit::DoorConfig config = door.config();
  edit(config);
  door.SetConfig(config);
}

void EditCaller(doorkit::Door& door, const std::function<void(doorkit::CallerInfo&)>& edit) {
  doorkit::CallerInfo caller = door.caller();
  edit(caller);
  door.SetCaller(caller);
}

}  // namespace harness
