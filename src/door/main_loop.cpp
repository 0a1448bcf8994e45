// The main command prompt and its command table.
#include "door/main_loop.h"

#include <algorithm>
#include <array>

#include "combat/attack_commands.h"
#include "comms/node_commands.h"
#include "comms/node_table.h"
#include "doorkit/clock.h"
#include "doorkit/control_keys.h"
#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "drones/drone_commands.h"
#include "drones/drone_encounters.h"
#include "equipment/device_listing.h"
#include "equipment/device_use.h"
#include "equipment/sol_menu.h"
#include "navigation/course.h"
#include "navigation/movement.h"
#include "navigation/probes.h"
#include "navigation/scans.h"
#include "news/computer_menu.h"
#include "planets/landing.h"
#include "store/data_file.h"
#include "store/store.h"
#include "trade/port_trading.h"
#include "trade/trade_macro.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/sector_view.h"

namespace door {
namespace {
using doorkit::kBackspace;
using doorkit::kEnter;

constexpr std::size_t kMaxLine = 255;

// One row of the command table. The text is in capitals because Matches compares it with the
// upper-cased line, while run gets the line as typed, so SAY and YELL can pass on the caller's own
// spelling.
struct MainCommand {
  const char* text;
  bool prefix;  // the line only has to begin with the text
  void (*run)(visit::Game& g, const std::string& typed);
};

void LandIfAllowed(visit::Game& g) {
  if (drones::MayLandOrDock(g, g.store.currentSector, true)) planets::LandOnPlanet(g);
}

void DockIfAllowed(visit::Game& g, bool commandMode) {
  if (drones::MayLandOrDock(g, g.store.currentSector, false))
    trade::DockAtPort(g, commandMode, equipment::SolMenu);
}

// RunCommand tries every row, so no line may match two of them. The array size has to equal the
// number of rows: a spare row would hold a null text, and Matches would read it.
constexpr std::array<MainCommand, 22> kCommands = {{
    {"A", false, [](visit::Game& g, const std::string&) { combat::AttackCommand(g); }},
    {"C", false, [](visit::Game& g, const std::string&) { news::ComputerMenu(g); }},
    {"G", false, [](visit::Game& g, const std::string&) { navigation::SendProbe(g); }},
    {"I", false,
     [](visit::Game& g, const std::string&) {
       equipment::ShowShipInfo(g, g.store.currentPlayer, g.store.player);
     }},
    {"S", false, [](visit::Game& g, const std::string&) { navigation::SensorScan(g); }},
    {"L", false, [](visit::Game& g, const std::string&) { LandIfAllowed(g); }},
    {"M", false, [](visit::Game& g, const std::string&) { navigation::MoveCommand(g); }},
    {"P", false, [](visit::Game& g, const std::string&) { DockIfAllowed(g, false); }},
    {"PC", false, [](visit::Game& g, const std::string&) { DockIfAllowed(g, true); }},
    {"U", false, [](visit::Game& g, const std::string&) { equipment::UseDevice(g); }},
    {"Y", false, [](visit::Game& g, const std::string&) { navigation::AutopilotCommand(g); }},
    {"V", false, [](visit::Game& g, const std::string&) { trade::RecordKeyboardMacro(g); }},
    {"VT", false, [](visit::Game& g, const std::string&) { trade::CreateTradingMacro(g); }},
    {"Q", false, [](visit::Game& g, const std::string&) { QuitCommand(g); }},
    {"SAY", true, [](visit::Game& g, const std::string& typed) { comms::SayCommand(g, typed); }},
    {"YELL", true, [](visit::Game& g, const std::string& typed) { comms::YellCommand(g, typed); }},
    {"D", false, [](visit::Game& g, const std::string&) { drones::DroneCommand(g); }},
    {"E", false, [](visit::Game& g, const std::string&) { equipment::SendEmergencySos(g); }},
    {"Z", false, [](visit::Game& g, const std::string&) { g.door.ShowFile("PLAYER.DOC"); }},
    {"N", false, [](visit::Game& g, const std::string&) { navigation::ScanObject(g); }},
    {"LIST", false, [](visit::Game& g, const std::string&) { comms::NodeReport(g); }},
    {"?", false, [](visit::Game& g, const std::string&) { ShowHelp(g); }},
}};

constexpr std::array<const char*, 16> kHelpLines = {
    "       --- General ---                   --- Multinode stuff ---",
    "[A]  Attack another player         [SAY]  Say something (current sector)",
    "[C]  Computer                      [YELL] Say something (all sectors)",
    "[D]  Drone deploy/maint/attack     [LIST] List who else is playing",
    "[E]  Send out emergency SOS",
    "[G]  Launch probe",
    "[I]  Ship information",
    "[L]  Land/Create planet                      --- Sensors ---",
    "[M]  Move",
    "[P]  Dock at port (normal)         [S] Sensor Scan (surrounding secs)",
    "[PC] Dock at port (command mode)   [N] Scan object (planet, ship, etc)",
    "[U]  Use Device",
    "[V]  Record Macro",
    "[VT] Create trading macro",
    "[Y]  Engage autopilot",
    "[Z]  Instructions",
};

// 14:07:09 gives 14 * 3600 + 7 * 60 + 9 = 50829. It falls back to 0 at midnight, so the caller
// tests for a change, not for a larger value.
long SecondOfDay(const doorkit::DateTime& t) { return t.hour * 3600L + t.minute * 60L + t.second; }

void WritePrompt(doorkit::Door& door) {
  door.SetColor(3);
  door.WriteText(kMainPrompt);
  door.SetColor(15);
}

// Messages from other nodes arrived while the player types: show them above a fresh
// prompt that still holds what was typed.
void ShowArrivedMessages(visit::Game& g, const std::string& typed) {
  doorkit::Door& door = g.door;
  std::string erase;
  // Each round steps back, blanks a character and steps back again: from column 12 that is 11
  // rounds, taking away the typed text and the prompt with it.
  for (int column = door.CursorColumn(); column > 1; --column) erase += "\b \b";
  door.WriteText(erase);
  door.SetColor(5);
  comms::ShowNodeMessages(g, g.store.nodeNumber());
  door.WriteLine("");
  WritePrompt(door);
  door.WriteText(typed);
}

// Keys up to Enter; once a clock second, the time limit and the node's messages.
std::string TypeCommandLine(visit::Game& g) {
  doorkit::Door& door = g.door;
  std::string line;
  // No second equals -1, so the first pass looks for messages at once; it skips CheckTime, which
  // ReadMainCommand has just called.
  long lastSecond = -1;
  for (;;) {
    const doorkit::DateTime now = door.clock().Now();
    if (const long second = SecondOfDay(now); second != lastSecond) {
      if (lastSecond >= 0) door.CheckTime();
      lastSecond = second;
      if (comms::HasNodeMessages(g.store, g.store.nodeNumber())) ShowArrivedMessages(g, line);
    }
    if (!door.KeyWaiting()) {
      // Waits at most to the end of the current second: at 25 hundredths that is 1000 - 250 = 750
      // ms. A key may end the wait sooner.
      door.WaitForKey(std::max(10, 1000 - now.hundredths * 10));
      continue;
    }
    const std::uint8_t key = door.ReadTypedKey();
    if (key == kEnter) return line;
    if (key == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        door.WriteText("\b \b");
      }
      continue;
    }
    // A full line drops further characters without echo, yet Enter and Backspace still work, as
    // they are handled above.
    if (line.size() >= kMaxLine) continue;
    line += static_cast<char>(key);
    door.WriteText(line.substr(line.size() - 1));
  }
}

// Another node may have destroyed the ship during the last command or while the caller
// typed: the visit ends as it does after a loss here.
bool ShipLost(visit::Game& g) {
  // The copy in memory may be out of date, so bit 0 of shipFlags, set while the player has a ship,
  // is tested on a fresh read. Not to be confused with the ShipLost of door/logon.h, which
  // rebuilds the ship; including that header here would make the calls ambiguous.
  store::Store& s = g.store;
  s.LoadCurrentPlayer();
  if ((s.player.shipFlags & 1) != 0) return false;
  visit::Refuse(g.door, "Your ship has been destroyed!");
  s.currentSector = 0;
  g.quitRequested = true;
  return true;
}

// SAY hello is found by its first letters, while P must be the whole line, or PC would run both
// rows.
bool Matches(const MainCommand& command, const std::string& upper) {
  return command.prefix ? upper.starts_with(command.text) : upper == command.text;
}

}  // namespace

std::string ReadMainCommand(visit::Game& g) {
  doorkit::Door& door = g.door;
  // Checked here too, since a stacked command never gets to the check in TypeCommandLine.
  door.CheckTime();
  door.ResetLineCount();
  std::string line = door.TakeStackedCommand();
  if (!line.empty()) {
    door.WriteText(line);
  } else {
    line = TypeCommandLine(g);
    if (line.find(';') != std::string::npos && door.StackingEnabled()) {
      // The line is queued whole and its first command taken back; the next calls serve the rest
      // before they read any key. With stacking off, the semicolons stay part of one command.
      door.StackCommands(line);
      line = door.TakeStackedCommand();
    }
  }
  door.WriteLine("");
  return line;
}

void RunCommand(visit::Game& g, const std::string& typed) {
  const std::string upper = doorkit::UpperCase(typed);
  try {
    for (const MainCommand& command : kCommands)
      if (Matches(command, upper)) command.run(g, typed);
  } catch (const store::FilesBusy&) {
    // The unit that waited wrote nothing; the caller is back at the prompt.
    g.door.WriteLine("");
    g.door.WriteLine(store::kFilesBusyText);
    // Drops changes the failed command may have left in the copy in memory.
    g.store.LoadCurrentPlayer();
  }
}

void MainLoop(visit::Game& g) {
  doorkit::Door& door = g.door;
  while (!g.quitRequested) {
    // Catches a loss during the last command; the second test below catches one while the caller
    // typed, before a command runs for a ship that is gone.
    if (ShipLost(g)) break;
    const std::string& previous = g.Kept<PreviousCommand>().text;
    // The sector is drawn again when the kept command is empty, as after a bare Enter, and after
    // moving or docking. Other commands leave their output on the screen.
    if (previous == "M" || previous == "P" || previous == "PC" || previous.empty())
      visit::ShowSector(g, g.store.currentSector);
    door.WriteLine("");
    WritePrompt(door);
    const std::string typed = ReadMainCommand(g);
    door.SetColor(door.DefaultColor());
    if (ShipLost(g)) break;
    RunCommand(g, typed);
    // Stored in capitals, because the test above compares with M, P and PC.
    g.Kept<PreviousCommand>().text = doorkit::UpperCase(typed);
  }
}

void QuitCommand(visit::Game& g) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Quit>");
  door.WriteLine("");
  // Only the flag is set; MainLoop sees it when the command returns. An answer other than Y keeps
  // the visit going.
  if (visit::AskUpper(door, "Quit, are you sure (Y/N) ? ", 7) == "Y") g.quitRequested = true;
}

void ShowHelp(visit::Game& g) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Help>");
  door.SetColor(15);
  door.WriteLine("");
  door.WriteLine(kHelpLines[0]);
  door.WriteLine("");
  for (std::size_t i = 1; i < kHelpLines.size(); ++i) door.WriteLine(kHelpLines[i]);
  door.SetColor(door.DefaultColor());
}

}  // namespace door
