#pragma once
// Inside the door: the parts it owns and the settings they share. Only the kit's own
// files include this.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "doorkit/caller_port.h"
#include "doorkit/door.h"
#include "doorkit/door_input.h"
#include "doorkit/door_output.h"
#include "doorkit/door_supervision.h"
#include "doorkit/event_log.h"
#include "doorkit/local_screen.h"
#include "doorkit/sysop_desk.h"

namespace doorkit {

struct DoorParts {
  explicit DoorParts(DoorDevices& devices);
  DoorParts(const DoorParts&) = delete;
  DoorParts& operator=(const DoorParts&) = delete;

  DoorConfig config;
  CallerInfo caller;
  LocalScreen screen;
  EventLog log;
  Output output;
  CallSupervisor supervision;
  KeyInput input;
  SysopDesk desk;
  std::unique_ptr<CallerPort> ownedPort;
  bool callStarted = false;
  int wrongPasswords = 0;
};

// The drop file BBSTYPE names, from the current directory or /DROP:'s path, into the
// settings; a file that is not there stops the kit.
void ReadDropFile(Door& door, DoorConfig& config, CallerInfo& caller, const std::string& parameter,
                  const std::vector<std::string>& args, const std::string& dropPath);

}  // namespace doorkit
