// The kit's start-up: the control file, the command line, local logons and the title.
#include <cerrno>
#include <fstream>
#include <string>

#include "doorkit/caller_port.h"
#include "doorkit/clock.h"
#include "doorkit/control_file.h"
#include "doorkit/door.h"
#include "doorkit/input_waiter.h"
#include "doorkit/program_end.h"
#include "doorkit/text_helpers.h"

namespace doorkit {

namespace {

constexpr const char* kBannerTop = "Lumen Kit 1.0 -=- a door runtime for BBS games";
constexpr const char* kBannerBottom = "Serial, FOSSIL and local play, with the sysop at the helm";
constexpr std::size_t kMaxControlLine = 255;
constexpr std::size_t kMaxName = 30;
constexpr char kDosEndOfFile = 26;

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
  std::string dropPath;      // /DROP:<file or directory>
  std::vector<std::string> rest;
};

LinuxSwitches SplitLinuxSwitches(const std::vector<std::string>& args) {
  constexpr std::string_view kDrop = "/DROP:";
  LinuxSwitches switches;
  for (const std::string& arg : args) {
    const std::string upper = UpperCase(arg);
    if (upper == "/STDIO") switches.stdio = true;
    else if (upper.rfind(kDrop, 0) == 0) switches.dropPath = arg.substr(kDrop.size());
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

[[noreturn]] void Door::KitStop(int waitMilliseconds) {
  Sleep(waitMilliseconds);
  throw ProgramEnd{0};
}

void Door::ReadControlFile(const std::string& name) {
  config = DoorConfig{};
  if (!FileExists(name)) {
    LocalWrite("\a\a\aConfiguration file, " + name + ", is missing!\a\a\a");
    LocalWriteLine("");
    KitStop(2000);
  }
  std::ifstream file(name, std::ios::binary);
  if (!file.is_open()) throw FatalFileError(name, "open", errno);
  std::string line;
  while (std::getline(file, line)) {
    if (const auto eof = line.find(kDosEndOfFile); eof != std::string::npos) {
      line.resize(eof);
      file.setstate(std::ios::eofbit);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxControlLine) line.resize(kMaxControlLine);
    if (!ApplyControlLine(config, line)) {
      LocalWriteLine("\a\a\a\a\a");
      LocalWriteLine("Invalid Parameter, " + line);
      LocalWriteLine("\a\a\a\a\a");
      KitStop(2000);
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
    WriteLine(kBannerBottom);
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
    if (k == 8) {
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
  return UpperCase(line);
}

void Door::LocalLogon(const std::string& first) {
  if (const std::int32_t node = ParseNumber(first) & 0xFF; node != 0)
    caller.nodeNumber = static_cast<std::uint8_t>(node);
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
    caller.userFirstName = ReadLocalLine(kMaxName);
    LocalWriteLine("Please enter your last name:");
    LocalWrite(">");
    caller.userLastName = ReadLocalLine(kMaxName);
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

void Door::ClosePort() {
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

  ReadControlFile(controlFile);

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
  if (!caller.localMode && !OpenCallerPort() && config.useFossil) {
    LocalWriteLine("");
    LocalWriteLine("Fossil was not initialized properly! You should change to INTERNAL");
    LocalWriteLine("communications routines.");
    Sleep(1000);
  }

  currentColor = config.defaultColor;
  currentBackground = config.defaultBackground;
  SetColor(config.defaultColor);
  SetBackground(config.defaultBackground);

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
}

}  // namespace doorkit
