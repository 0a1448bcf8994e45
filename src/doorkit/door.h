#pragma once
// The door runtime: everything between the game and the caller. Output goes to the
// caller's port (buffered, flushed when the program waits, sleeps or ends) and to the
// local screen; keys come from either side. One Door per process.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "doorkit/caller_port.h"
#include "doorkit/cp437.h"
#include "doorkit/door_config.h"
#include "doorkit/event_log.h"
#include "doorkit/local_ansi.h"
#include "doorkit/local_screen.h"

namespace doorkit {

class Clock;
class InputWaiter;
class SysopTerminal;

// The platform pieces a Door talks through; all owned elsewhere (main or a test).
struct DoorDevices {
  Clock* clock = nullptr;
  SysopTerminal* terminal = nullptr;
  InputWaiter* waiter = nullptr;
  CallerPort* port = nullptr;  // may stay null: local mode, or until the port is opened
};

class Door {
 public:
  explicit Door(DoorDevices devices);
  Door(const Door&) = delete;
  Door& operator=(const Door&) = delete;

  // --- Start-up (control file, command line) ---
  // The kit's start-up: control file, command line, drop file, port, title. Ends the
  // program (ProgramEnd) on its own stops.
  void DoorInit(const std::string& controlFile, const std::vector<std::string>& args);
  void ReadControlFile(const std::string& name);
  // Installs the caller's port once it is open (the port layers call this).
  void AttachPort(CallerPort* port) { devices_.port = port; }
  // The kit's exit step: what is buffered goes out, then the line the kit opened is
  // closed (a BBS's socket or serial line stays usable for the BBS).
  void ClosePort();
  // What ALT-D runs instead of the sysop terminal's own shell (tests).
  void SetSysopShell(std::function<void()> shell) { sysopShell_ = std::move(shell); }
  // The highest node number the program serves; a start on a higher one (or on none of
  // 1..highest) is refused before anything is written.
  void SetHighestNode(std::uint8_t node) { highestNode_ = node; }

  // --- Ends and the event log ---
  // VANTREL.LOG beside the control file, opened by DoorInit; the game logs there too.
  EventLog& log() { return log_; }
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
  // Opens the caller's line when a BBS starts the door for a caller (main passes the
  // platform's OpenCallerPort); null when the line cannot be opened. The door keeps the
  // port and closes it when it goes. Without an opener the attached port is used.
  using PortOpener = std::function<std::unique_ptr<CallerPort>(const DoorConfig&, const CallerInfo&)>;
  void SetPortOpener(PortOpener opener) { portOpener_ = std::move(opener); }

  // --- Output ---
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
  int CursorColumn() const { return screen_.CursorColumn(); }
  // Writes the buffered output to the caller and redraws the local console.
  void Flush();

  // --- Input ---
  bool KeyWaiting();
  std::uint8_t ReadKey();
  std::uint8_t ReadTypedKey();
  std::string ReadLine();
  std::int16_t ReadInteger();
  std::uint16_t ReadWord();
  std::string InputField(int maxLength, bool showField);
  std::string TakeStackedCommand();
  // Records keys until Ctrl-N or 80 keys and returns them; the caller stores them in
  // macroText.
  std::string RecordMacro();
  void ShowMacro(std::string_view macro);
  // One byte from the caller or the local keyboard, never 0; handles sysop keys,
  // carrier loss and the time limit.
  std::uint8_t WaitKey();
  // Blocks until a key is waiting or timeoutMs has passed; true when a key is waiting.
  // Lets a prompt do work between keys (the node-message check) without busy waiting.
  // Ends the call like WaitKey when the carrier is gone.
  bool WaitForKey(int timeoutMs);
  // Status line and time limit; ends the program when the time is up.
  void CheckTime();
  std::int16_t MinutesLeft();
  struct Elapsed {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
  };
  // Time since the caller's start time; one midnight is allowed for.
  Elapsed ElapsedSince();
  // Flushes output, then pauses.
  void Sleep(int milliseconds);

  // --- File display and the local ANSI interpreter ---
  // Shows a text file to the caller, picking the .MUS, .ANS or .ASC version by the
  // graphics level when name has no "."; pages it with "Continue,Stop,Non-stop ? "
  // unless it is the .ANS or .ASC version; Ctrl-S holds it, Ctrl-C or Ctrl-K aborts it.
  // While it runs, the local copy goes through the ANSI interpreter. A file that cannot
  // be opened gets one line to the caller; a read error is a FatalFileError.
  void ShowFile(const std::string& name);
  // The interpreter's start-up lines on the local console; forgets any unfinished
  // sequence and puts the music back to its defaults. Called once, before DoorInit.
  void InitLocalAnsi();
  // Where ANSI music from shown files goes; none (the default) drops it.
  void SetAnsiMusic(AnsiMusic* music) { ansiMusic_ = music; }
  // Drops what the caller has not been sent yet (a display the caller aborted).
  void PurgeOutput();
  const LocalAnsi& ansiInterpreter() const { return ansiInterpreter_; }

 private:
  LocalAnsi ansiInterpreter_;
  AnsiMusic* ansiMusic_ = nullptr;

 public:
  // --- State the game and the kit's parts share ---
  DoorConfig config;
  CallerInfo caller;
  bool ansiGraphics = false;
  bool filterActive = false;
  bool localAnsi = false;
  bool pagePause = false;
  std::int16_t lineCount = 1;
  std::uint8_t currentColor = 7;
  std::uint8_t currentBackground = 0;
  std::string macroText;
  std::string macroPlayback;
  std::uint8_t pendingKey = 0;
  std::string stackedInput;
  bool stackingEnabled = false;
  bool keyFromCaller = false;
  std::int16_t timeCredit = 0;
  std::uint8_t minimumMinutes = 1;
  bool statusDrawPending = true;
  bool filterShown = false;
  // The most output queued for the caller before the door waits for the line.
  static constexpr std::size_t kOutputLimit = 16 * 1024;

  LocalScreen& screen() { return screen_; }
  const LocalScreen& screen() const { return screen_; }
  Clock& clock() { return *devices_.clock; }
  CallerPort* port() { return devices_.port; }
  SysopTerminal& terminal() { return *devices_.terminal; }

 private:
  void MoreAfterPage();
  // The local copy of caller output: QUIET, the digit filter, bells, the ANSI branch.
  void LocalCopy(std::string_view text);
  void LocalAnsiWrite(std::string_view text);
  void RingBells(std::string_view text);

  // Raw key sources with one byte of look-ahead each, so KeyWaiting can peek.
  bool PortByteWaiting();
  int TakePortByte();
  bool LocalKeyWaiting();
  int TakeLocalByte();
  // Ends the call (ProgramEnd) when the caller has hung up.
  void EndIfCarrierLost();
  // A sysop key from the local keyboard: the key to deliver, or 0 when consumed.
  std::uint8_t SysopKey(std::uint8_t scanCode);
  void SysopScreen(bool help);
  // Baud rate to access level, one per line on the local console: the lines the port
  // information and the system information screen share.
  void ShowCallerDetails();
  void SysopShell();
  void Chat();
  void SysopHangUp();
  void SysopMessage();
  // One key from the local keyboard only (start-up names, sysop screens); 0 for an
  // extended key.
  std::uint8_t WaitLocalKey();
  // The one wait: for the port (unless local or withPort is false) and the keyboard.
  void WaitForInput(bool withPort, int timeoutMs);
  std::string ReadLocalLine(std::size_t maxLength);
  int MillisecondsToNextSecond();
  // Once a clock second (or when forced): status line, time limit, idle limit and the
  // warnings before them.
  void Supervise(bool force);
  void EndIfTimeIsUp();
  void WatchIdleTime();
  // Ends the call in order (exit code 0): the local line, the log's reason.
  [[noreturn]] void EndCall(std::string_view localLine, std::string_view reason);
  // A line to both sides in the middle of whatever is on the screen.
  void Announce(std::string_view text);
  // Seconds since the caller's start; one midnight is allowed for.
  long ElapsedSeconds();
  // Waits, with the carrier and time checks, until the caller's line has taken enough
  // that no more than kOutputLimit is queued.
  void DrainOutput();
  // Asks an ANSI caller's terminal where a three-byte character left the cursor.
  bool ProbeUtf8Terminal();
  std::string LinkDescription() const;
  void DrawStatusLine();
  void PutStatus(int column, std::string_view text);

  // Start-up pieces.
  void ShowBanner(bool localOnly);
  void ShowPortInformation();
  void LocalLogon(const std::string& first);
  // The drop file BBSTYPE names, from the current directory or /DROP:'s path.
  void ReadDropFile(const std::string& parameter, const std::vector<std::string>& args,
                    const std::string& dropPath);
  // False when the opener could not open the line (the port "did not answer").
  bool OpenCallerPort();

  DoorDevices devices_;
  std::function<void()> sysopShell_;
  PortOpener portOpener_;
  std::unique_ptr<CallerPort> ownedPort_;
  LocalScreen screen_;
  int portAhead_ = -1;
  std::deque<int> localAhead_;
  long lastCheckSecond_ = -1;
  std::uint8_t highestNode_ = 255;
  EventLog log_;
  std::string endReason_;
  bool callStarted_ = false;
  bool draining_ = false;
  long lastActivity_ = 0;
  bool idleWarned_ = false;
  bool timeWarningArmed_ = false;
  int wrongPasswords_ = 0;
  Utf8ToCp437 utf8Keys_;
};

// True when the command line holds /STDIO, the caller is on standard input and output,
// and it is no local logon: the sysop's console must then stay headless.
bool CallerOnStdio(const std::vector<std::string>& args);

}  // namespace doorkit
