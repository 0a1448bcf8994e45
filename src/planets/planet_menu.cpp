/*
 * Shows a colony to its owner and then runs his one-key commands until he launches or loses
 * control of it. The opening view and device list share one reading of the record. After that the
 * loop passes on only the sector number, and each dialogue fetches the colony itself, so no copy
 * here can go stale between commands.
 */
#include "planets/planet_menu.h"

#include <string>

#include "doorkit/door.h"
#include "equipment/device_listing.h"
#include "planets/colony_change.h"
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
  // These five lines follow the commodity table, and their numbers are the r that TakeGoods
  // receives.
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

// Runs commands until the owner launches, or the planet or his ship is lost to another
// node.
void CommandLoop(Game& g, int sector) {
  doorkit::Door& door = g.door;
  for (;;) {
    door.WriteLine("");
    const std::string answer = visit::AskUpper(door, "Planet command (?=Help) ? ", 3);
    if (answer == "L") return;
    // Tested after the prompt, because the planet may change hands while the owner is thinking.
    // Launching is handled first and needs no such test.
    if (!StillInCharge(g, sector)) return;
    // The length test keeps an answer such as "12" from counting as command 1. Answers that match
    // nothing just bring the prompt back.
    if (answer.size() == 1 && answer[0] >= '1' && answer[0] <= '5') {
      TakeGoods(g, sector, answer[0] - '0');
    } else if (answer == "?") {
      ShowHelp(door);
    } else if (answer == "6") {
      TransferMoney(g, sector);
    } else if (answer == "7") {
      TransferTorpedoes(g, sector);
    } else if (answer == "T") {
      TransferCargo(g, sector);
    } else if (answer == "D") {
      DropDevices(g, sector);
    } else if (answer == "G") {
      GetDevices(g, sector);
    } else if (answer == "P") {
      PlanetaryOptions(g, sector);
    } else if (answer == "U") {
      UseColonyDevice(g, sector);
    } else if (answer == "V") {
      visit::ShowHeading(door, "<View>");
      door.WriteLine("");
      ShowColonyView(g, ReadColony(g, sector));
    } else if (answer == "B") {
      BuildFactories(g, sector);
    }
  }
}

}  // namespace

void PlanetCommandMenu(Game& g, int sector) {
  const store::ColonyRecord colony = ReadColony(g, sector);
  ShowColonyView(g, colony);
  g.door.WriteLine("");
  equipment::ShowColonyDevices(g, colony);
  CommandLoop(g, sector);
}

}  // namespace planets
