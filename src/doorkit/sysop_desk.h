#pragma once
// The sysop's desk: the ALT and arrow keys on the local keyboard, with the sysop's
// screens, chat, the shell, a message to the caller and hanging up.
#include <cstdint>
#include <functional>
#include <utility>

#include "doorkit/door_config.h"
#include "doorkit/door_devices.h"

namespace doorkit {

class CallSupervisor;
class KeyInput;
class LocalScreen;
class Output;

class SysopDesk {
 public:
  SysopDesk(DoorDevices& devices, const DoorConfig& config, const CallerInfo& caller,
            LocalScreen& screen, Output& output, KeyInput& input, CallSupervisor& supervision);
  SysopDesk(const SysopDesk&) = delete;
  SysopDesk& operator=(const SysopDesk&) = delete;

  // An extended key from the local keyboard: the key to deliver, or 0 when consumed.
  std::uint8_t SysopKey(std::uint8_t scanCode);
  // What ALT-D runs instead of the sysop terminal's own shell (tests).
  void SetShell(std::function<void()> shell) { shell_ = std::move(shell); }
  // Baud rate to access level, one per line on the local console: the lines the port
  // information and the system information screen share.
  void ShowCallerDetails();

 private:
  void Screen(bool help);
  void Shell();
  void Chat();
  void HangUp();
  void Message();

  DoorDevices& devices_;
  const DoorConfig& config_;
  const CallerInfo& caller_;
  LocalScreen& screen_;
  Output& output_;
  KeyInput& input_;
  CallSupervisor& supervision_;
  std::function<void()> shell_;
};

}  // namespace doorkit
