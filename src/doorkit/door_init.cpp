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
#include "doorkit/input_waiter.h"
#include "doorkit/program_end.h"
#include "doorkit/sysop_terminal.h"
#include "doorkit/text_helpers.h"

namespace doorkit {

namespace {

constexpr const char* kBannerTop = "Lumen Kit 1.0 -=- a door runtime for BBS games";
constexpr const char* kBannerBottom = "Serial, FOSSIL and local play, with the sysop at the helm";
constexpr std::size_t kMaxControlLine = 255;
constexpr std::size_t kMaxName = 30;
constexpr char kDosEndOfFile = 26;
constexpr int kEscapeByte = 27;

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
  std::vector<std::string> rest;
};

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

bool IsLocalLogon(const std::vector<std::string>& args) {
  return (!args.empty() && IsLocalSwitch(UpperCase(args[0]))) || (args.size() > 1 && IsLocalSwitch(UpperCase(args[1])));
}

}  // namespace

bool CallerOnStdio(const std::vector<std::string>& args) {
  const LinuxSwitches switches = SplitLinuxSwitches(args);
  return switches.stdio && !IsLocalLogon(switches.rest);
}

void Door::KitStop(std::string_view report, int exitCode, int waitMilliseconds) {
  log_.Write("kit stop: " + std::string(report));
  terminal().Notice(report);
  if (endReason_.empty()) endReason_ = "kit stop";
  Sleep(waitMilliseconds);
  throw ProgramEnd{exitCode};
}

void Door::Complain(std::string_view report) {
  log_.Write(report);
  terminal().Notice(report);
}

void Door::LogRuntimeError(std::string_view report) {
  log_.Write("runtime error: " + std::string(report));
  endReason_ = "runtime error";
}

void Door::WrongPassword(std::string_view what) {
  constexpr int kLongestDoubling = 5;
  log_.Write("wrong password for " + std::string(what) + " by " + caller.userFirstName + " " + caller.userLastName);
  const int doublings = std::min(wrongPasswords_++, kLongestDoubling);
  Sleep(1000 << doublings);
}

void Door::ReadControlFile(const std::string& name) {
  config = DoorConfig{};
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
    if (const auto eof = line.find(kDosEndOfFile); eof != std::string::npos) {
      line.resize(eof);
      file.setstate(std::ios::eofbit);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxControlLine) line.resize(kMaxControlLine);
    bool notANumber = false;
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
  if (file.bad()) throw FatalFileError(name, "read", errno);
}

void Door::ShowBanner(bool localOnly) {
  if (localOnly) {
    LocalWriteLine(kBannerTop);
    LocalWriteLine(kBannerBottom);
  } else {
    WriteLine(kBannerTop);
    // Serial lines and FOSSIL drivers mean nothing to a caller on a socket.
    if (caller.link == CallerLink::kSerial) WriteLine(kBannerBottom);
    else LocalWriteLine(kBannerBottom);
  }
}

void Door::ShowPortInformation() {
  LocalWriteLine("");
  LocalWriteLine("Com port information");
  ShowCallerDetails();
  LocalWriteLine("");
  LocalWriteLine(std::string("      IO Type: ") + (config.useFossil ? "FOSSIL" : "INTERNAL"));
  LocalWriteLine("");
  Sleep(1000);
}

std::string Door::ReadLocalLine(std::size_t maxLength) {
  std::string line;
  for (std::uint8_t k = WaitLocalKey(); k != 13; k = WaitLocalKey()) {
    if (k == 8 || k == 127) {
      if (!line.empty()) {
        line.pop_back();
        LocalWrite("\b \b");
      }
    } else if (k >= 32 && line.size() < maxLength) {
      line += static_cast<char>(k);
      LocalWrite(std::string(1, static_cast<char>(k)));
    }
  }
  LocalWriteLine("");
  return line;
}

void Door::LocalLogon(const std::string& first) {
  if (const std::int32_t node = ParseNumber(first) & 0xFF; node != 0)
    caller.nodeNumber = static_cast<std::uint8_t>(node);
  if (first != "/S" && !terminal().HasKeyboard()) {
    const std::string report = "A local logon needs the sysop's keyboard, and this console has none "
                               "(no terminal, or one the system does not know).";
    LocalWriteLine(report);
    KitStop(report, 1);
  }
  caller.localMode = true;
  screen_.ClearWindow();
  LocalWriteLine("Local mode operation enabled.");
  LocalWriteLine("");
  if (first == "/S") {
    caller.userFirstName = config.sysopFirstName;
    caller.userLastName = config.sysopLastName;
    LocalWriteLine("Sysop Fast-Logon. Assuming user name of : " + caller.userFirstName + " " +
                   caller.userLastName);
  } else {
    LocalWriteLine("Please enter your first name:");
    LocalWrite(">");
    caller.userFirstName = UpperCase(ReadLocalLine(kMaxName));
    LocalWriteLine("Please enter your last name:");
    LocalWrite(">");
    caller.userLastName = UpperCase(ReadLocalLine(kMaxName));
  }
  caller.graphicsLevel = 3;
  caller.minutesAllowed = 120;
  caller.accessLevel = 255;
}

bool Door::OpenCallerPort() {
  if (!portOpener_) return devices_.port != nullptr;
  ownedPort_ = portOpener_(config, caller);
  if (ownedPort_ == nullptr) return false;
  devices_.port = ownedPort_.get();
  return true;
}

std::string Door::LinkDescription() const {
  if (caller.localMode) return "local console";
  std::string link;
  switch (caller.link) {
    case CallerLink::kSerial:
      link = "serial line COM" + std::to_string(config.comPort) +
             (config.comDevice.empty() ? "" : " (" + config.comDevice + ")") + " at " +
             std::to_string(caller.baudRate);
      break;
    case CallerLink::kTelnetSocket: link = "telnet socket " + std::to_string(caller.socketHandle); break;
    case CallerLink::kStdio: link = "standard input and output"; break;
  }
  return caller.utf8 ? link + ", UTF-8" : link;
}

bool Door::ProbeUtf8Terminal() {
  constexpr int kProbeWaits = 40;
  constexpr int kProbeWaitMs = 50;
  // U+2500 takes one column on a UTF-8 terminal and three on a PC one.
  SendText("\r\xE2\x94\x80\x1b[6n");
  Flush();
  std::string reply;
  for (int wait = 0; wait < kProbeWaits; ++wait) {
    for (int byte = TakePortByte(); byte >= 0; byte = TakePortByte()) {
      if (byte == kEscapeByte) reply.clear();
      reply += static_cast<char>(byte);
      if (byte != 'R') continue;
      const auto semicolon = reply.find(';');
      const bool utf8 = reply.size() > 2 && reply[1] == '[' && semicolon != std::string::npos &&
                        ParseNumber(std::string_view(reply).substr(semicolon + 1, reply.size() - semicolon - 2)) == 2;
      SendText("\r\x1b[K");
      return utf8;
    }
    EndIfCarrierLost();
    WaitForInput(true, kProbeWaitMs);
  }
  SendText("\r\x1b[K");
  return false;
}

void Door::ClosePort() {
  if (callStarted_) {
    log_.Write("call end: " + (endReason_.empty() ? std::string("quit") : endReason_));
    callStarted_ = false;
  }
  Flush();
  if (ownedPort_ == nullptr) return;
  ownedPort_->Close();
  devices_.port = nullptr;
  ownedPort_.reset();
}

void Door::DoorInit(const std::string& controlFile, const std::vector<std::string>& commandLine) {
  const LinuxSwitches switches = SplitLinuxSwitches(commandLine);
  const std::vector<std::string>& args = switches.rest;
  stackedInput.clear();
  pendingKey = 0;
  macroText.clear();
  macroPlayback.clear();
  caller.nodeNumber = 0;
  caller.programTitle = "Lumen Kit";
  statusDrawPending = true;
  filterActive = false;
  screen_.SetWindow(1, screen_.rows() - 1);
  log_.Open((std::filesystem::path(controlFile).parent_path() / "VANTREL.LOG").string(), &clock());
  const bool maintenance = !args.empty() && UpperCase(args[0]) == "/M";
  // The daily run is no call: its lines name it, not node 1.
  if (maintenance) log_.SetSource("daily run");

  ReadControlFile(controlFile);
  if (!switches.bbsType.empty() && !ApplyControlLine(config, "BBSTYPE " + switches.bbsType)) {
    LocalWriteLine("Invalid Parameter, /BBSTYPE:" + switches.bbsType);
    KitStop("Invalid Parameter, /BBSTYPE:" + switches.bbsType, 1, 2000);
  }

  // The screen is cleared in the colours it had; only what is written next comes in the
  // default colours.
  screen_.Resize(config.tallScreen ? 50 : 25);
  screen_.ClearAll();
  screen_.SetWindow(1, screen_.rows() - 1);
  screen_.SetForeground(config.defaultColor & 0x0F);
  screen_.SetBackground(config.defaultBackground & 0x07);

  const std::string first = args.empty() ? "" : UpperCase(args[0]);

  if (first == "?" || first == "/?") {
    screen_.ClearWindow();
    LocalWriteLine("");
    ShowBanner(true);
    LocalWriteLine("");
    LocalWriteLine("");
    LocalWriteLine("   LumenKit -=- Command Line options");
    LocalWriteLine("");
    LocalWriteLine("            /L - Local mode");
    LocalWriteLine("            /M - Maintenance (optional)");
    LocalWriteLine("            /S - Sysop Fast-Logon");
    LocalWriteLine("");
    for (const char* line : {"Command line options:", "  /L       local mode", "  /M       maintenance (optional)",
                             "  /M /ONCE maintenance, unless it already ran today",
                             "  /S       sysop fast logon", "  /STDIO   the caller is on standard input and output",
                             "  /DROP:x  the drop file, or the folder that holds it",
                             "  /BBSTYPE:x  the drop file's type (as BBSTYPE in GAME.CTL, which it overrides)",
                             "  /UTF8    the caller's terminal takes UTF-8"})
      terminal().Notice(line);
    Flush();
    throw ProgramEnd{0};
  }

  const DateTime now = clock().Now();
  caller.startHour = now.hour;
  caller.startMinute = now.minute;
  caller.startSecond = now.second;

  if (IsLocalLogon(args)) {
    LocalLogon(first);
  } else {
    if (!IsMaintenanceSwitch(first)) ReadDropFile(args.empty() ? "" : args[0], args, switches.dropPath);
    if (switches.stdio) {
      // The BBS runs the door on its own pseudo-terminal or pipes: whatever the drop
      // file says, the caller is there.
      caller.link = CallerLink::kStdio;
      caller.localMode = false;
    }
    if (caller.minutesAllowed >= 0 && config.maxTime < static_cast<std::uint16_t>(caller.minutesAllowed))
      caller.minutesAllowed = static_cast<std::int16_t>(config.maxTime);
    ShowPortInformation();
  }

  if (IsMaintenanceSwitch(first)) {
    caller.localMode = true;
    caller.userFirstName = "SYSTEM";
    caller.userLastName = "MAINT";
    caller.minutesAllowed = 120;
    caller.graphicsLevel = 3;
  }
  ansiGraphics = caller.graphicsLevel >= 3;
  if (!caller.localMode && !OpenCallerPort()) {
    if (config.useFossil) {
      LocalWriteLine("");
      LocalWriteLine("Fossil was not initialized properly! You should change to INTERNAL");
      LocalWriteLine("communications routines.");
    }
    const std::string report = "The caller's line could not be opened (" + LinkDescription() + ").";
    LocalWriteLine(report);
    KitStop(report, 1, 1000);
  }
  if (!caller.localMode) {
    caller.utf8 = switches.utf8 || config.utf8 == Utf8Mode::kOn ||
                  (config.utf8 == Utf8Mode::kAuto && ansiGraphics && ProbeUtf8Terminal());
  }

  currentColor = config.defaultColor;
  currentBackground = config.defaultBackground;
  SetColor(config.defaultColor);
  SetBackground(config.defaultBackground);

  // Nothing is written yet: a node the game has no room for is turned away here.
  if (const int node = caller.nodeNumber == 0 ? 1 : caller.nodeNumber; node > highestNode_) {
    const std::string report = "Node " + std::to_string(node) + " is not one of this game's nodes (1 to " +
                               std::to_string(highestNode_) + "); returning to the BBS.";
    WriteLine("");
    WriteLine(report);
    KitStop(report, 1, 1000);
  }

  pagePause = true;
  lineCount = 1;
  minimumMinutes = 1;
  timeCredit = 0;
  macroText.clear();
  macroPlayback.clear();

  WriteLine("");
  ShowBanner(false);
  WriteLine("");

  caller.userFirstName = UpperCase(caller.userFirstName);
  caller.userLastName = UpperCase(caller.userLastName);
  stackingEnabled = true;
  if (caller.nodeNumber == 0) caller.nodeNumber = 1;

  if (!maintenance) {
    log_.SetNode(caller.nodeNumber);
    log_.Write("call start: " + caller.userFirstName + " " + caller.userLastName + ", " + LinkDescription());
    callStarted_ = true;
  }
  lastActivity_ = ElapsedSeconds();
  timeWarningArmed_ = MinutesLeft() > 2;
}

}  // namespace doorkit
