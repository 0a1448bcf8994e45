#include "planets/planet_menu.h"

#include <string>

#include "doorkit/door.h"
#include "doorkit/program_end.h"
#include "equipment/device_listing.h"
#include "planets/outside_dialogues.h"
#include "planets/planet_figures.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace planets {
namespace {

void ShowHelp(doorkit::Door& door) {
  visit::ShowHeading(door, "<Help>");
  door.SetColor(15);
  door.WriteLine("");
  for (int r = 1; r <= store::kCommodityCount; ++r)
    door.WriteLine("[" + std::to_string(r) + "] Take " + std::string(CommodityName(r)));
  door.WriteLine("[6] Transfer money to/from planet");
  door.WriteLine("[7] Transfer torpedos to/from planet");
  door.WriteLine("[B] Build Factories");
  door.WriteLine("[D] Drop off devices on planet");
  door.WriteLine("[G] Get devices from planet");
  door.WriteLine("[L] Launch (quit planet)");
  door.WriteLine("[P] Planetary options");
  door.WriteLine("[T] Transfer cargo to planet");
  door.WriteLine("[U] Use/View colony devices");
  door.WriteLine("[V] View planet");
}

// Runs commands on the working copy until the owner launches.
void CommandLoop(Game& g, store::ColonyRecord& colony) {
  doorkit::Door& door = g.door;
  for (;;) {
    door.WriteLine("");
    const std::string answer = visit::AskUpper(door, "Planet command (?=Help) ? ", 3);
    if (answer == "L") return;
    if (answer.size() == 1 && answer[0] >= '1' && answer[0] <= '5') {
      TakeGoods(g, colony, answer[0] - '0');
    } else if (answer == "?") {
      ShowHelp(door);
    } else if (answer == "6") {
      TransferMoney(g, colony);
    } else if (answer == "7") {
      TransferTorpedoes(g, colony);
    } else if (answer == "T") {
      TransferCargo(g, colony);
    } else if (answer == "D") {
      DropDevices(g, colony);
    } else if (answer == "G") {
      GetDevices(g, colony);
    } else if (answer == "P") {
      PlanetaryOptions(g, colony);
    } else if (answer == "U") {
      UseColonyDevice(g, colony);
    } else if (answer == "V") {
      visit::ShowHeading(door, "<View>");
      door.WriteLine("");
      ShowColonyView(g, colony);
    } else if (answer == "B") {
      BuildFactories(g, colony);
    }
  }
}

}  // namespace

void PlanetCommandMenu(Game& g, int sector) {
  store::ColonyRecord colony;
  g.store.ReadColony(sector, colony);
  ShowColonyView(g, colony);
  g.door.WriteLine("");
  equipment::ShowColonyDevices(g, colony);
  try {
    CommandLoop(g, colony);
  } catch (const doorkit::ProgramEnd&) {
    // The player's side of every finished transfer is already saved; a call that ends
    // in the menu must not leave the planet's side unwritten, or goods, money and
    // devices taken off the planet would exist twice.
    g.store.WriteColony(sector, colony);
    throw;
  }
  g.store.WriteColony(sector, colony);
}

}  // namespace planets
