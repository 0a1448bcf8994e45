#pragma once
// The door runtime: everything between the game and the caller. Output goes to the
// caller's port (buffered, flushed when the program waits, sleeps or ends) and to the
// local screen; keys come from either side. One Door per process.
//
// Door is a narrow front over the kit's parts (door_output.h, door_input.h,
// door_supervision.h, sysop_desk.h), which hold the state; code that needs one part can
// take that part alone. The start-up is door_start.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "doorkit/door_config.h"
#include "doorkit/door_devices.h"

namespace doorkit {

class AnsiMusic;
class CallSupervisor;
struct DoorParts;
struct DoorStart;
class EventLog;
class KeyInput;
class LocalAnsi;
class LocalScreen;
class Output;
class SysopDesk;
struct Elapsed;

class Door {
 public:
  // A door before the start-up (door_start.h), which reads its settings and opens the
  // caller's line.
  explicit Door(DoorDevices devices);
  // A door set up as the start-up leaves it, from settings at hand (the admin tool, tests):
  // colour codes with ANSI graphics, command stacking on.
  Door(DoorDevices devices, const DoorConfig& config, const CallerInfo& caller);
  ~Door();
  Door(const Door&) = delete;
  Door& operator=(const Door&) = delete;

  // --- Settings ---
  const DoorConfig& config() const;
  const CallerInfo& caller() const;
  // Settings from elsewhere than the start-up (the admin tool's local door, tests).
  void SetConfig(const DoorConfig& config);
  void SetCaller(const CallerInfo& caller);
  // The colour text returns to after a coloured piece.
  std::uint8_t DefaultColor() const;
  // Reads the control file into the settings, from the defaults up. Ends the program
  // (ProgramEnd) when the file is missing or holds a line that is not understood.
  void ReadControlFile(const std::string& name);

  // --- The caller's line ---
  // Installs the caller's port once it is open (the port layers call this).
  void AttachPort(CallerPort* port);
  // The kit's exit step: what is buffered goes out, then the line the kit opened is
  // closed (a BBS's socket or serial line stays usable for the BBS).
  void ClosePort();

  // --- Ends and the event log ---
  // VANTREL.LOG beside the control file, opened by the start-up; the game logs there too.
  EventLog& log();
  // A stop of the kit or the game before or instead of serving the caller (a missing or
  // bad file, a refused node): the report, one line, goes to the log and to the sysop's
  // standard error; after waitMilliseconds the program ends with exitCode. The local
  // console lines are the caller's business.
  [[noreturn]] void KitStop(std::string_view report, int exitCode, int waitMilliseconds = 0);
  // A setting that was not understood and is skipped: to the log and standard error.
  void Complain(std::string_view report);
  // A runtime error is ending the program: the report is logged as the call's end.
  void LogRuntimeError(std::string_view report);
  // A wrong password for `what`: logged with the caller's name, then a pause that
  // doubles with each wrong one in this call (1 s up to 32 s), so guessing is slow.
  void WrongPassword(std::string_view what);

  // --- Output (door_output.h) ---
  void WriteText(std::string_view text);
  void WriteLine(std::string_view text);
  void SetColor(std::uint8_t color);
  void SetBackground(std::uint8_t color);
  void ClearScreen();
  void SendChar(std::uint8_t byte);
  void SendText(std::string_view text);
  // The local console only (progress lines, kit messages); bells ring, QUIET or not.
  void LocalWrite(std::string_view text);
  void LocalWriteLine(std::string_view text);
  void LocalSetColor(std::uint8_t color);
  // Local cursor column, 1-based.
  int CursorColumn() const;
  // Writes the buffered output to the caller and redraws the local console.
  void Flush();
  // Flushes output, then pauses.
  void Sleep(int milliseconds);
  // "<More>" after each page of lines; off while no key may be read.
  void SetPagePause(bool on);
  // A new page starts here for the page pause.
  void ResetLineCount();
  bool AnsiGraphics() const;

  // --- Input (door_input.h) ---
  bool KeyWaiting();
  std::uint8_t ReadKey();
  std::uint8_t ReadTypedKey();
  std::string ReadLine();
  std::int16_t ReadInteger();
  std::uint16_t ReadWord();
  std::string InputField(int maxLength, bool showField);
  // Commands typed ahead with ";" between them: the next line read takes the first.
  std::string TakeStackedCommand();
  void StackCommands(std::string_view commands);
  const std::string& StackedCommands() const;
  void ClearStackedCommands();
  bool StackingEnabled() const;
  // The keys Ctrl-N plays back.
  const std::string& Macro() const;
  void SetMacro(std::string_view macro);
  // Records keys until Ctrl-N or 80 keys and returns them.
  std::string RecordMacro();
  void ShowMacro(std::string_view macro);
  // Blocks until a key is waiting or timeoutMs has passed; true when a key is waiting.
  // Lets a prompt do work between keys (the node-message check) without busy waiting.
  // Ends the call like WaitKey when the carrier is gone.
  bool WaitForKey(int timeoutMs);

  // --- Call supervision (door_supervision.h) ---
  // One byte from the caller or the local keyboard, never 0; handles sysop keys,
  // carrier loss and the time limit.
  std::uint8_t WaitKey();
  // Status line and time limit; ends the program when the time is up.
  void CheckTime();
  std::int16_t MinutesLeft();
  using Elapsed = doorkit::Elapsed;
  // Time since the caller's start time; one midnight is allowed for.
  Elapsed ElapsedSince();

  // --- The sysop's desk (sysop_desk.h) ---
  // What ALT-D runs instead of the sysop terminal's own shell (tests).
  void SetSysopShell(std::function<void()> shell);

  // --- File display and the local ANSI interpreter ---
  // Shows a text file to the caller, picking the .MUS, .ANS or .ASC version by the
  // graphics level when name has no "."; pages it with "Continue,Stop,Non-stop ? "
  // unless it is the .ANS or .ASC version; Ctrl-S holds it, Ctrl-C or Ctrl-K aborts it.
  // While it runs, the local copy goes through the ANSI interpreter. A file that cannot
  // be opened gets one line to the caller; a read error is a FatalFileError.
  void ShowFile(const std::string& name);
  // The interpreter's start-up lines on the local console; forgets any unfinished
  // sequence and puts the music back to its defaults. Called once, before the start-up.
  void InitLocalAnsi();
  // Where ANSI music from shown files goes; none (the default) drops it.
  void SetAnsiMusic(AnsiMusic* music);
  // Drops what the caller has not been sent yet (a display the caller aborted).
  void PurgeOutput();
  const LocalAnsi& ansiInterpreter() const;

  // --- The parts and the devices ---
  Output& output();
  KeyInput& input();
  CallSupervisor& supervision();
  SysopDesk& desk();
  LocalScreen& screen();
  const LocalScreen& screen() const;
  Clock& clock() { return *devices_.clock; }
  CallerPort* port() { return devices_.port; }
  SysopTerminal& terminal() { return *devices_.terminal; }

 private:
  friend void StartDoor(Door& door, const DoorStart& start);

  DoorDevices devices_;
  std::unique_ptr<DoorParts> parts_;
};

}  // namespace doorkit
