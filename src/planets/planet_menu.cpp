/*
 * Shows the colony and its devices, then reads commands and runs them from one table until the
 * player leaves or loses the planet or his ship. The table holds the key, help line and handler of
 * each command, and the handlers share one signature of game and sector. No colony record is kept
 * between commands: the loop passes on the sector number, and the handlers read the record afresh.
 */
#include "planets/planet_menu.h"

#include <array>
#include <string>

#include "doorkit/door.h"
#include "equipment/device_listing.h"
#include "planets/colony_change.h"
#include "planets/outside_dialogues.h"
#include "store/store.h"
#include "visit/command_table.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace planets {
namespace {

// Declared early because the table names ShowHelp and ShowHelp reads the table.
void ShowHelp(visit::Game& g, int sector);

// Fixes the commodity number at compile time, since table handlers get only the game and the
// sector.
template <int R>
void Take(visit::Game& g, int sector) {
  TakeGoods(g, sector, R);
}

void View(visit::Game& g, int sector) {
  visit::ShowHeading(g.door, "<View>");
  g.door.WriteLine("");
  ShowColonyView(g, ReadColony(g, sector));
}

// Launch has no handler; its `true` marks the command that ends the loop through visit::Leaves.
// The empty help text keeps "?" out of the help listing.
constexpr std::array<visit::MenuCommand<visit::Game&, int>, 16> kCommands = {{
    {"1", "[1] Take farming", Take<1>},
    {"2", "[2] Take metals/mining", Take<2>},
    {"3", "[3] Take industrial", Take<3>},
    {"4", "[4] Take energy", Take<4>},
    {"5", "[5] Take prod-inc", Take<5>},
    {"6", "[6] Transfer money to/from planet", TransferMoney},
    {"7", "[7] Transfer torpedos to/from planet", TransferTorpedoes},
    {"B", "[B] Build Factories", BuildFactories},
    {"D", "[D] Drop off devices on planet", DropDevices},
    {"G", "[G] Get devices from planet", GetDevices},
    {"L", "[L] Launch (quit planet)", nullptr, true},
    {"P", "[P] Planetary options", PlanetaryOptions},
    {"T", "[T] Transfer cargo to planet", TransferCargo},
    {"U", "[U] Use/View colony devices", UseColonyDevice},
    {"V", "[V] View planet", View},
    {"?", "", ShowHelp},
}};

void ShowHelp(visit::Game& g, int sector) {
  visit::ShowHeading(g.door, "<Help>");
  g.door.SetColor(15);
  g.door.WriteLine("");
  visit::WriteLines(g.door, visit::HelpLines(kCommands, g, sector));
}

// Runs commands until the owner launches, or the planet or his ship is lost to another
// node.
void CommandLoop(visit::Game& g, int sector) {
  doorkit::Door& door = g.door;
  for (;;) {
    door.WriteLine("");
    const std::string answer = visit::AskUpper(door, "Planet command (?=Help) ? ", 3);
    // Leaving comes before the check, so a player can launch without a refusal even after losing
    // the planet.
    if (visit::Leaves(kCommands, answer)) return;
    if (!StillInCharge(g, sector)) return;
    visit::RunCommand(kCommands, answer, g, sector);
  }
}

}  // namespace

void PlanetCommandMenu(visit::Game& g, int sector) {
  const store::ColonyRecord colony = ReadColony(g, sector);
  ShowColonyView(g, colony);
  g.door.WriteLine("");
  equipment::ShowColonyDevices(g, colony);
  CommandLoop(g, sector);
}

}  // namespace planets
