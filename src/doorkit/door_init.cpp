// The kit's start-up: the control file, the command line, local logons and the title.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "doorkit/caller_port.h"
#include "doorkit/clock.h"
#include "doorkit/control_file.h"
#include "doorkit/door.h"
#include "doorkit/door_parts.h"
#include "doorkit/door_start.h"
#include "doorkit/input_waiter.h"
#include "doorkit/program_end.h"
#include "doorkit/sysop_terminal.h"
#include "doorkit/text_helpers.h"

namespace doorkit {

namespace {

// Brings a door from bare devices to a running call, and holds the matching ends. StartDoor runs
// Startup::Run, which splits the command line, opens the log, reads the control file, and then
// fills in the caller from a local logon, the drop file or the maintenance defaults. Only after
// that is the caller's line opened, UTF-8 settled, the node checked and the call logged. The steps
// share the Door's own config and caller and depend on this order. A step that cannot go on leaves
// by an exception, mostly ProgramEnd through KitStop, and ClosePort later logs the end and
// releases the line.
constexpr const char* kBannerTop = "Lumen Kit 1.0 -=- a door runtime for BBS games";
constexpr const char* kBannerBottom = "Serial, FOSSIL and local play, with the sysop at the helm";
constexpr std::size_t kMaxControlLine = 255;
constexpr std::size_t kMaxName = 30;
constexpr char kDosEndOfFile = 26;
constexpr int kEscapeByte = 27;

// Compares exactly, so the argument has to be in upper case already; Run passes the upper-cased
// first parameter.
bool IsMaintenanceSwitch(const std::string& arg) {
  static constexpr const char* kSwitches[] = {"/M",    "/LIST", "/SCAN",    "/DUMP",    "/SIZEGRAPH", "/UTILGRAPH",
                                              "/POLL", "/SEND", "/GET",     "/REQLIST", "/ATTACHLIST", "/HELP"};
  for (const char* s : kSwitches)
    if (arg == s) return true;
  return false;
}

// The kit's Linux switches, which may stand anywhere on the command line; the rest keep
// their places, so the node number or EDIT's port stays the first parameter.
struct LinuxSwitches {
  bool stdio = false;        // /STDIO: the caller is on standard input and output
  bool utf8 = false;         // /UTF8: the caller's terminal takes UTF-8
  std::string dropPath;      // /DROP:<file or directory>
  std::string bbsType;       // /BBSTYPE:<type>, over the control file's BBSTYPE
  // What is no Linux switch, in its original order and letter case.
  std::vector<std::string> rest;
};

// Switches are matched on an upper-case copy, so their case does not matter, but the drop path is
// cut from the argument as typed because Linux paths are case-sensitive. For example "2
// /drop:/bbs/n2 /L" gives dropPath "/bbs/n2" and leaves "2" and "/L" in rest. When a switch with a
// value is repeated, the last one wins.
LinuxSwitches SplitLinuxSwitches(const std::vector<std::string>& args) {
  constexpr std::string_view kDrop = "/DROP:";
  constexpr std::string_view kBbsType = "/BBSTYPE:";
  LinuxSwitches switches;
  for (const std::string& arg : args) {
    const std::string upper = UpperCase(arg);
    if (upper == "/STDIO") switches.stdio = true;
    else if (upper == "/UTF8") switches.utf8 = true;
    else if (upper.rfind(kDrop, 0) == 0) switches.dropPath = arg.substr(kDrop.size());
    else if (upper.rfind(kBbsType, 0) == 0) switches.bbsType = upper.substr(kBbsType.size());
    else switches.rest.push_back(arg);
  }
  return switches;
}

bool IsLocalSwitch(const std::string& upper) { return upper == "/L" || upper == "/S"; }

// The switch counts in the first two places only, so that a node number may stand before it, as in
// "3 /L".
bool IsLocalLogon(const std::vector<std::string>& args) {
  return (!args.empty() && IsLocalSwitch(UpperCase(args[0]))) || (args.size() > 1 && IsLocalSwitch(UpperCase(args[1])));
}

}  // namespace

// Works from the arguments alone, without a Door. A local logon wins over /STDIO, since the player
// is then at the sysop's keyboard.
bool CallerOnStdio(const std::vector<std::string>& args) {
  const LinuxSwitches switches = SplitLinuxSwitches(args);
  return switches.stdio && !IsLocalLogon(switches.rest);
}

// Sleep also flushes, so text already buffered for the caller goes out even with a wait of 0. The
// end is a thrown ProgramEnd, which unwinds the stack; code between here and the program's top
// must let it pass.
void Door::KitStop(std::string_view report, int exitCode, int waitMilliseconds) {
  parts_->log.Write("kit stop: " + std::string(report));
  terminal().Notice(report);
  parts_->supervision.NoteEndReason("kit stop");
  Sleep(waitMilliseconds);
  throw ProgramEnd{exitCode};
}

void Door::Complain(std::string_view report) {
  parts_->log.Write(report);
  terminal().Notice(report);
}

void Door::LogRuntimeError(std::string_view report) {
  parts_->log.Write("runtime error: " + std::string(report));
  parts_->supervision.OverruleEndReason("runtime error");
}

void Door::WrongPassword(std::string_view what) {
  constexpr int kLongestDoubling = 5;
  const CallerInfo& caller = parts_->caller;
  parts_->log.Write("wrong password for " + std::string(what) + " by " + caller.userFirstName + " " +
                    caller.userLastName);
  // The count is read before it is raised, so the first wrong password shifts by 0 and waits 1000
  // ms, the second 2000. The shift stops at 5, which is 32000 ms, however high the count goes.
  const int doublings = std::min(parts_->wrongPasswords++, kLongestDoubling);
  Sleep(1000 << doublings);
}

void Door::ReadControlFile(const std::string& name) {
  DoorConfig& config = parts_->config;
  // Overwrites the settings in place, so a setting that the file leaves out has its default and
  // not a value from an earlier read.
  config = DoorConfig{};
  // A missing file gets a message and exit code 1; a file that is there but cannot be opened is a
  // FatalFileError instead.
  if (!FileExists(name)) {
    LocalWrite("\a\a\aConfiguration file, " + name + ", is missing!\a\a\a");
    LocalWriteLine("");
    KitStop("Configuration file, " + name + ", is missing!", 1, 2000);
  }
  std::ifstream file(name, std::ios::binary);
  if (!file.is_open()) throw FatalFileError(name, "open", errno);
  std::string line;
  int lineNumber = 0;
  while (std::getline(file, line)) {
    ++lineNumber;
    // Ctrl-Z ends a DOS text file. What stands before it on the line still counts, and the
    // end-of-file bit set here makes the check at the bottom of the loop stop reading.
    if (const auto eof = line.find(kDosEndOfFile); eof != std::string::npos) {
      line.resize(eof);
      file.setstate(std::ios::eofbit);
    }
    // The file is read in binary, so a DOS line still carries its carriage return. It is removed
    // before the length check and so does not use up one of the 255 characters.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxControlLine) line.resize(kMaxControlLine);
    bool notANumber = false;
    // A line that is not understood ends the program, while a known setting with a bad number is
    // reported below and reading goes on.
    if (!ApplyControlLine(config, line, &notANumber)) {
      LocalWriteLine("\a\a\a\a\a");
      LocalWriteLine("Invalid Parameter, " + line);
      LocalWriteLine("\a\a\a\a\a");
      KitStop(name + " line " + std::to_string(lineNumber) + ": Invalid Parameter, " + line, 1, 2000);
    }
    if (notANumber) {
      const std::string report = name + " line " + std::to_string(lineNumber) + ": \"" + line +
                                 "\": the value is not a number; " + NextWord(line, 1) + " keeps its setting";
      LocalWriteLine(report);
      Complain(report);
    }
    if (file.eof()) break;
  }
  // Reaching the end of the file does not set the bad bit, so this catches real read errors only.
  if (file.bad()) throw FatalFileError(name, "read", errno);
}

void Door::ClosePort() {
  DoorParts& p = *parts_;
  // Clearing callStarted keeps a second ClosePort from logging the end twice. A call that ended
  // with no noted reason is logged as "quit".
  if (p.callStarted) {
    const std::string& reason = p.supervision.EndReason();
    p.log.Write("call end: " + (reason.empty() ? std::string("quit") : reason));
    p.callStarted = false;
  }
  // Has to come before Close, or the last buffered text would have no line to go out on.
  Flush();
  if (p.ownedPort == nullptr) return;
  p.ownedPort->Close();
  // devices_.port points at the object ownedPort is about to delete, so it is cleared first.
  devices_.port = nullptr;
  p.ownedPort.reset();
}

namespace {

// The steps of the start-up, over the door and the parts it is setting up.
class Startup {
 public:
  // config_ and caller_ refer to the parts' own structures, so what a step writes is at once the
  // Door's setting. The references need to last only for the single Run call.
  Startup(Door& door, DoorParts& parts, DoorDevices& devices, const DoorStart& start)
      : door_(door), p_(parts), devices_(devices), start_(start), config_(parts.config), caller_(parts.caller) {}

  void Run();

 private:
  void ShowBanner(bool localOnly);
  void ShowPortInformation();
  std::string ReadLocalLine(std::size_t maxLength);
  void LocalLogon(const std::string& first);
  // False when the opener could not open the line (the port "did not answer").
  bool OpenCallerPort();
  std::string LinkDescription() const;
  // Asks an ANSI caller's terminal where a three-byte character left the cursor.
  bool ProbeUtf8Terminal();

  Door& door_;
  DoorParts& p_;
  DoorDevices& devices_;
  const DoorStart& start_;
  DoorConfig& config_;
  CallerInfo& caller_;
};

// The help screen asks for local output because no line is open at that point; otherwise the first
// banner line goes to both sides.
void Startup::ShowBanner(bool localOnly) {
  if (localOnly) {
    door_.LocalWriteLine(kBannerTop);
    door_.LocalWriteLine(kBannerBottom);
  } else {
    door_.WriteLine(kBannerTop);
    // Serial lines and FOSSIL drivers mean nothing to a caller on a socket.
    if (caller_.link == CallerLink::kSerial) door_.WriteLine(kBannerBottom);
    else door_.LocalWriteLine(kBannerBottom);
  }
}

// Runs before the caller's line is opened, hence the local output only; the pause gives the sysop
// time to read it.
void Startup::ShowPortInformation() {
  door_.LocalWriteLine("");
  door_.LocalWriteLine("Com port information");
  p_.desk.ShowCallerDetails();
  door_.LocalWriteLine("");
  door_.LocalWriteLine(std::string("      IO Type: ") + (config_.useFossil ? "FOSSIL" : "INTERNAL"));
  door_.LocalWriteLine("");
  door_.Sleep(1000);
}

// Takes keys from the local keyboard until Enter. Control keys are ignored, and keys past
// maxLength are dropped without an echo. Enter alone returns an empty string, so a name can be
// empty.
std::string Startup::ReadLocalLine(std::size_t maxLength) {
  std::string line;
  for (std::uint8_t k = p_.supervision.WaitLocalKey(); k != 13; k = p_.supervision.WaitLocalKey()) {
    // Terminals send either 8 or 127 for the backspace key. The echo steps back, overwrites the
    // character with a blank and steps back again.
    if (k == 8 || k == 127) {
      if (!line.empty()) {
        line.pop_back();
        door_.LocalWrite("\b \b");
      }
    } else if (k >= 32 && line.size() < maxLength) {
      line += static_cast<char>(k);
      door_.LocalWrite(std::string(1, static_cast<char>(k)));
    }
  }
  door_.LocalWriteLine("");
  return line;
}

void Startup::LocalLogon(const std::string& first) {
  // Keeps the low byte only, so 258 becomes node 2. A result of 0 leaves the number at the 0 set
  // in Run, which later turns it into 1.
  if (const std::int32_t node = ParseNumber(first) & 0xFF; node != 0)
    caller_.nodeNumber = static_cast<std::uint8_t>(node);
  // The fast logon takes its names from the settings and asks nothing, so it does not need a
  // keyboard.
  if (first != "/S" && !devices_.terminal->HasKeyboard()) {
    const std::string report = "A local logon needs the sysop's keyboard, and this console has none "
                               "(no terminal, or one the system does not know).";
    door_.LocalWriteLine(report);
    door_.KitStop(report, 1);
  }
  caller_.localMode = true;
  p_.screen.ClearWindow();
  door_.LocalWriteLine("Local mode operation enabled.");
  door_.LocalWriteLine("");
  if (first == "/S") {
    caller_.userFirstName = config_.sysopFirstName;
    caller_.userLastName = config_.sysopLastName;
    door_.LocalWriteLine("Sysop Fast-Logon. Assuming user name of : " + caller_.userFirstName + " " +
                         caller_.userLastName);
  } else {
    door_.LocalWriteLine("Please enter your first name:");
    door_.LocalWrite(">");
    caller_.userFirstName = UpperCase(ReadLocalLine(kMaxName));
    door_.LocalWriteLine("Please enter your last name:");
    door_.LocalWrite(">");
    caller_.userLastName = UpperCase(ReadLocalLine(kMaxName));
  }
  // Stands in for the details a drop file would give. Level 3 makes Run switch ANSI on, and the
  // 120 minutes stand as they are because the cut to maxTime belongs to the drop file branch.
  caller_.graphicsLevel = 3;
  caller_.minutesAllowed = 120;
  caller_.accessLevel = 255;
}

// Without an opener, a port already among the devices is enough. An opened port is owned by
// ownedPort and only lent to devices_.port; that ownership is how ClosePort knows it may close the
// line.
bool Startup::OpenCallerPort() {
  if (!start_.openPort) return devices_.port != nullptr;
  p_.ownedPort = start_.openPort(config_, caller_);
  if (p_.ownedPort == nullptr) return false;
  devices_.port = p_.ownedPort.get();
  return true;
}

// Used both in the log and in the report of a line that failed to open. COM port 1 with no device
// path at 9600 reads "serial line COM1 at 9600".
std::string Startup::LinkDescription() const {
  if (caller_.localMode) return "local console";
  std::string link;
  switch (caller_.link) {
    case CallerLink::kSerial:
      link = "serial line COM" + std::to_string(config_.comPort) +
             (config_.comDevice.empty() ? "" : " (" + config_.comDevice + ")") + " at " +
             std::to_string(caller_.baudRate);
      break;
    case CallerLink::kTelnetSocket: link = "telnet socket " + std::to_string(caller_.socketHandle); break;
    case CallerLink::kStdio: link = "standard input and output"; break;
  }
  return caller_.utf8 ? link + ", UTF-8" : link;
}

// Prints the character at the left edge and asks for the cursor position, which a terminal answers
// with ESC [ row ; column R. Column 2 means one column was used, so UTF-8; a PC terminal answers
// 4. No answer after 40 waits of up to 50 ms, about two seconds, counts as not UTF-8.
bool Startup::ProbeUtf8Terminal() {
  constexpr int kProbeWaits = 40;
  constexpr int kProbeWaitMs = 50;
  // U+2500 takes one column on a UTF-8 terminal and three on a PC one.
  door_.SendText("\r\xE2\x94\x80\x1b[6n");
  door_.Flush();
  std::string reply;
  for (int wait = 0; wait < kProbeWaits; ++wait) {
    for (int byte = p_.supervision.TakePortByte(); byte >= 0; byte = p_.supervision.TakePortByte()) {
      // An escape byte starts the reply afresh, so keys typed before the answer do not spoil it.
      if (byte == kEscapeByte) reply.clear();
      reply += static_cast<char>(byte);
      if (byte != 'R') continue;
      const auto semicolon = reply.find(';');
      // Cuts out the text between the semicolon and the final R. For ESC [5;2R the size is 6 and
      // the semicolon is at 3, so one character is taken from position 4: "2".
      const bool utf8 = reply.size() > 2 && reply[1] == '[' && semicolon != std::string::npos &&
                        ParseNumber(std::string_view(reply).substr(semicolon + 1, reply.size() - semicolon - 2)) == 2;
      // Returns to the left edge and erases the line, so the test character does not stay on the
      // caller's screen.
      door_.SendText("\r\x1b[K");
      return utf8;
    }
    // Checked on each round, so a caller who hangs up ends the call here and the probe does not
    // wait out its time.
    p_.supervision.EndIfCarrierLost();
    p_.supervision.WaitForInput(true, kProbeWaitMs);
  }
  door_.SendText("\r\x1b[K");
  return false;
}

void Startup::Run() {
  const std::string& controlFile = start_.controlFile;
  const LinuxSwitches switches = SplitLinuxSwitches(start_.args);
  const std::vector<std::string>& args = switches.rest;
  p_.input.Reset();
  caller_.nodeNumber = 0;
  caller_.programTitle = "Lumen Kit";
  p_.supervision.RedrawStatusLine();
  p_.output.SetFilter(false);
  p_.screen.SetWindow(1, p_.screen.rows() - 1);
  // Opened before the control file is read, so that a missing or bad file can already be logged. A
  // control file named without a folder puts the log in the current directory.
  p_.log.Open((std::filesystem::path(controlFile).parent_path() / "VANTREL.LOG").string(), devices_.clock);
  // Only /M counts here; the other maintenance switches, such as /LIST, still get a "call start"
  // line further down.
  const bool maintenance = !args.empty() && UpperCase(args[0]) == "/M";
  // The daily run is no call: its lines name it, not node 1.
  if (maintenance) p_.log.SetSource("daily run");

  door_.ReadControlFile(controlFile);
  // Has to follow ReadControlFile, which resets the settings. Going through the same parser, the
  // switch accepts just what the file's own line does.
  if (!switches.bbsType.empty() && !ApplyControlLine(config_, "BBSTYPE " + switches.bbsType)) {
    door_.LocalWriteLine("Invalid Parameter, /BBSTYPE:" + switches.bbsType);
    door_.KitStop("Invalid Parameter, /BBSTYPE:" + switches.bbsType, 1, 2000);
  }

  // The screen is cleared in the colours it had; only what is written next comes in the
  // default colours.
  p_.screen.Resize(config_.tallScreen ? 50 : 25);
  p_.screen.ClearAll();
  // The window is set again because the row count may have changed: rows 1 to 49 on a tall screen,
  // otherwise 1 to 24.
  p_.screen.SetWindow(1, p_.screen.rows() - 1);
  p_.screen.SetForeground(config_.defaultColor & 0x0F);
  p_.screen.SetBackground(config_.defaultBackground & 0x07);

  const std::string first = args.empty() ? "" : UpperCase(args[0]);

  // Handled before the drop file and the caller's line, so help needs neither of them, though the
  // control file has already had to be read.
  if (first == "?" || first == "/?") {
    p_.screen.ClearWindow();
    door_.LocalWriteLine("");
    ShowBanner(true);
    door_.LocalWriteLine("");
    door_.LocalWriteLine("");
    door_.LocalWriteLine("   LumenKit -=- Command Line options");
    door_.LocalWriteLine("");
    door_.LocalWriteLine("            /L - Local mode");
    door_.LocalWriteLine("            /M - Maintenance (optional)");
    door_.LocalWriteLine("            /S - Sysop Fast-Logon");
    door_.LocalWriteLine("");
    for (const char* line : {"Command line options:", "  /L       local mode", "  /M       maintenance (optional)",
                             "  /M /ONCE maintenance, unless it already ran today",
                             "  /S       sysop fast logon", "  /STDIO   the caller is on standard input and output",
                             "  /DROP:x  the drop file, or the folder that holds it",
                             "  /BBSTYPE:x  the drop file's type (as BBSTYPE in GAME.CTL, which it overrides)",
                             "  /UTF8    the caller's terminal takes UTF-8"})
      devices_.terminal->Notice(line);
    door_.Flush();
    throw ProgramEnd{0};
  }

  // Taken before the local logon, so the time spent typing a name there counts as part of the
  // call.
  const DateTime now = devices_.clock->Now();
  caller_.startHour = now.hour;
  caller_.startMinute = now.minute;
  caller_.startSecond = now.second;

  if (IsLocalLogon(args)) {
    LocalLogon(first);
  } else {
    // Maintenance runs have no caller and so read no drop file; their details are filled in below.
    if (!IsMaintenanceSwitch(first))
      ReadDropFile(door_, config_, caller_, args.empty() ? "" : args[0], args, switches.dropPath);
    if (switches.stdio) {
      // The BBS runs the door on its own pseudo-terminal or pipes: whatever the drop
      // file says, the caller is there.
      caller_.link = CallerLink::kStdio;
      caller_.localMode = false;
    }
    // With a maxTime of 60, a caller allowed 90 minutes gets 60. Negative minutes are left alone:
    // as an unsigned value -5 would be 65531 and would be replaced by maxTime. The cast back fits,
    // since maxTime is then below a value that was itself an int16_t.
    if (caller_.minutesAllowed >= 0 && config_.maxTime < static_cast<std::uint16_t>(caller_.minutesAllowed))
      caller_.minutesAllowed = static_cast<std::int16_t>(config_.maxTime);
    ShowPortInformation();
  }

  // Comes after the drop file and /STDIO steps so that local mode wins, which keeps the code below
  // from opening a line.
  if (IsMaintenanceSwitch(first)) {
    caller_.localMode = true;
    caller_.userFirstName = "SYSTEM";
    caller_.userLastName = "MAINT";
    caller_.minutesAllowed = 120;
    caller_.graphicsLevel = 3;
  }
  // Needs the final graphics level, and has to come before the UTF-8 decision, which asks
  // AnsiGraphics.
  p_.output.SetAnsiGraphics(caller_.graphicsLevel >= 3);
  if (!caller_.localMode && !OpenCallerPort()) {
    if (config_.useFossil) {
      door_.LocalWriteLine("");
      door_.LocalWriteLine("Fossil was not initialized properly! You should change to INTERNAL");
      door_.LocalWriteLine("communications routines.");
    }
    const std::string report = "The caller's line could not be opened (" + LinkDescription() + ").";
    door_.LocalWriteLine(report);
    door_.KitStop(report, 1, 1000);
  }
  if (!caller_.localMode) {
    // The terms are tried in order: /UTF8 or the UTF8 setting decides without a probe, and the
    // automatic mode probes ANSI callers only, since the probe is made of ANSI sequences.
    caller_.utf8 = switches.utf8 || config_.utf8 == Utf8Mode::kOn ||
                  (config_.utf8 == Utf8Mode::kAuto && p_.output.AnsiGraphics() && ProbeUtf8Terminal());
  }

  p_.output.RememberColors(config_.defaultColor, config_.defaultBackground);
  door_.SetColor(config_.defaultColor);
  door_.SetBackground(config_.defaultBackground);

  // Nothing is written yet: a node the game has no room for is turned away here.
  if (const int node = caller_.nodeNumber == 0 ? 1 : caller_.nodeNumber; node > start_.highestNode) {
    const std::string report = "Node " + std::to_string(node) + " is not one of this game's nodes (1 to " +
                               std::to_string(start_.highestNode) + "); returning to the BBS.";
    door_.WriteLine("");
    door_.WriteLine(report);
    door_.KitStop(report, 1, 1000);
  }

  p_.output.SetPagePause(true);
  // The first page is counted from the banner, not from the lines written during the start-up.
  p_.output.ResetLineCount();
  p_.supervision.ClearTimeCredit();
  p_.input.ClearMacro();

  door_.WriteLine("");
  ShowBanner(false);
  door_.WriteLine("");

  // Names from a drop file or the settings may be in mixed case; this brings them in line with
  // those typed at a local logon before they are logged.
  caller_.userFirstName = UpperCase(caller_.userFirstName);
  caller_.userLastName = UpperCase(caller_.userLastName);
  p_.input.SetStacking(true);
  // Done before SetNode below, so the log does not get a node 0.
  if (caller_.nodeNumber == 0) caller_.nodeNumber = 1;

  if (!maintenance) {
    p_.log.SetNode(caller_.nodeNumber);
    p_.log.Write("call start: " + caller_.userFirstName + " " + caller_.userLastName + ", " + LinkDescription());
    // From here on ClosePort writes a matching "call end". A stop before this point, such as a
    // refused node, leaves only its "kit stop" line, and a /M run gets neither call line.
    p_.callStarted = true;
  }
  p_.supervision.StartWatching();
}

}  // namespace

// Being a friend of Door lets it hand the private parts and devices to Startup. It returns only
// when the game may go on; help, a refused node or a failed line leave it through ProgramEnd.
void StartDoor(Door& door, const DoorStart& start) {
  Startup(door, *door.parts_, door.devices_, start).Run();
}

}  // namespace doorkit
