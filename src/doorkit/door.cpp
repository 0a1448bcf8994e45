// The door's front: each operation handed to the part that owns it.
#include "doorkit/door.h"

#include "doorkit/clock.h"
#include "doorkit/door_parts.h"
#include "doorkit/sysop_terminal.h"

namespace doorkit {

// Connects the public Door calls to the parts that do the work. DoorParts owns the settings, the
// caller's details, the screen and the four working parts, and each part is built with the shared
// pieces and the earlier parts it uses. Output is built before input and supervision yet has to
// wait on both, so the constructor gives it callbacks once they exist; supervision reaches the
// later desk the same way. Nearly all Door methods then pass their call to one part, while Door
// itself keeps the device pointers.
DoorParts::DoorParts(DoorDevices& devices)
    : output(devices, config, caller, screen),
      supervision(devices, config, caller, screen, output),
      input(config, output, supervision),
      desk(devices, config, caller, screen, output, input, supervision) {
  // These callbacks capture this, so a DoorParts must stay at one address for its whole life; Door
  // keeps it behind a unique_ptr for that.
  output.SetWaits({[this] { return input.ReadKey(); },
                   [this](CallerPort& line) { supervision.WaitForLine(line); }});
  supervision.SetSysopKeys([this](std::uint8_t scanCode) { return desk.SysopKey(scanCode); });
  // The last row stays outside the text window: on a 25-row screen text runs in rows 1 to 24.
  screen.SetWindow(1, screen.rows() - 1);
}

// The parts are built from the member devices_, not from the parameter, which is gone when the
// constructor returns. This relies on devices_ being declared before parts_ in the class.
Door::Door(DoorDevices devices)
    : devices_(devices), parts_(std::make_unique<DoorParts>(devices_)) {}

// Delegates first, so the parts exist before the settings are copied in. The graphics threshold is
// the one the start-up uses: level 3 and up turns ANSI on, the default level 1 leaves it off.
Door::Door(DoorDevices devices, const DoorConfig& config, const CallerInfo& caller)
    : Door(devices) {
  parts_->config = config;
  parts_->caller = caller;
  parts_->output.SetAnsiGraphics(caller.graphicsLevel >= 3);
  parts_->input.SetStacking(true);
}

// Defined here because unique_ptr needs the full DoorParts to delete it, and door.h only declares
// that type.
Door::~Door() = default;

const DoorConfig& Door::config() const { return parts_->config; }
const CallerInfo& Door::caller() const { return parts_->caller; }
void Door::SetConfig(const DoorConfig& config) { parts_->config = config; }
// Replaces the details alone; SetAnsiGraphics is not called again here as it is in the
// constructor.
void Door::SetCaller(const CallerInfo& caller) { parts_->caller = caller; }
std::uint8_t Door::DefaultColor() const { return parts_->config.defaultColor; }

// Stores the pointer without taking ownership: ClosePort closes only a port held in ownedPort, so
// one installed here remains its owner's to close and has to outlive its use.
void Door::AttachPort(CallerPort* port) { devices_.port = port; }
EventLog& Door::log() { return parts_->log; }

void Door::WriteText(std::string_view text) { parts_->output.WriteText(text); }
void Door::WriteLine(std::string_view text) { parts_->output.WriteLine(text); }
void Door::SetColor(std::uint8_t color) { parts_->output.SetColor(color); }
void Door::SetBackground(std::uint8_t color) { parts_->output.SetBackground(color); }
void Door::ClearScreen() { parts_->output.ClearScreen(); }
void Door::SendChar(std::uint8_t byte) { parts_->output.SendChar(byte); }
void Door::SendText(std::string_view text) { parts_->output.SendText(text); }
void Door::LocalWrite(std::string_view text) { parts_->output.LocalWrite(text); }
void Door::LocalWriteLine(std::string_view text) { parts_->output.LocalWriteLine(text); }
void Door::LocalSetColor(std::uint8_t color) { parts_->output.LocalSetColor(color); }
int Door::CursorColumn() const { return parts_->output.CursorColumn(); }
void Door::Flush() { parts_->output.Flush(); }
void Door::SetPagePause(bool on) { parts_->output.SetPagePause(on); }
void Door::ResetLineCount() { parts_->output.ResetLineCount(); }
bool Door::AnsiGraphics() const { return parts_->output.AnsiGraphics(); }
void Door::PurgeOutput() { parts_->output.PurgeOutput(); }
void Door::InitLocalAnsi() { parts_->output.InitLocalAnsi(); }
void Door::SetAnsiMusic(AnsiMusic* music) { parts_->output.SetAnsiMusic(music); }
const LocalAnsi& Door::ansiInterpreter() const { return parts_->output.ansiInterpreter(); }

// The flush comes first so that the caller sees the text before the pause and not after it.
void Door::Sleep(int milliseconds) {
  Flush();
  clock().Sleep(milliseconds);
}

bool Door::KeyWaiting() { return parts_->input.KeyWaiting(); }
std::uint8_t Door::ReadKey() { return parts_->input.ReadKey(); }
std::uint8_t Door::ReadTypedKey() { return parts_->input.ReadTypedKey(); }
std::string Door::ReadLine() { return parts_->input.ReadLine(); }
std::int16_t Door::ReadInteger() { return parts_->input.ReadInteger(); }
std::uint16_t Door::ReadWord() { return parts_->input.ReadWord(); }
std::string Door::InputField(int maxLength, bool showField) {
  return parts_->input.InputField(maxLength, showField);
}
std::string Door::TakeStackedCommand() { return parts_->input.TakeStackedCommand(); }
void Door::StackCommands(std::string_view commands) { parts_->input.StackCommands(commands); }
const std::string& Door::StackedCommands() const { return parts_->input.StackedCommands(); }
void Door::ClearStackedCommands() { parts_->input.ClearStackedCommands(); }
bool Door::StackingEnabled() const { return parts_->input.StackingEnabled(); }
const std::string& Door::Macro() const { return parts_->input.Macro(); }
void Door::SetMacro(std::string_view macro) { parts_->input.SetMacro(macro); }
std::string Door::RecordMacro() { return parts_->input.RecordMacro(); }
void Door::ShowMacro(std::string_view macro) { parts_->input.ShowMacro(macro); }
bool Door::WaitForKey(int timeoutMs) { return parts_->input.WaitForKey(timeoutMs); }

std::uint8_t Door::WaitKey() { return parts_->supervision.WaitKey(); }
void Door::CheckTime() { parts_->supervision.CheckTime(); }
std::int16_t Door::MinutesLeft() { return parts_->supervision.MinutesLeft(); }
Door::Elapsed Door::ElapsedSince() { return parts_->supervision.ElapsedSince(); }

void Door::SetSysopShell(std::function<void()> shell) { parts_->desk.SetShell(std::move(shell)); }

Output& Door::output() { return parts_->output; }
KeyInput& Door::input() { return parts_->input; }
CallSupervisor& Door::supervision() { return parts_->supervision; }
SysopDesk& Door::desk() { return parts_->desk; }
LocalScreen& Door::screen() { return parts_->screen; }
const LocalScreen& Door::screen() const { return parts_->screen; }

}  // namespace doorkit
