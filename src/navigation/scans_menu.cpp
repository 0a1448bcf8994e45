// The N command: a menu of the scans that fit what the sector holds.
#include <string>

#include "doorkit/door.h"
#include "drones/drone_scan.h"
#include "navigation/scans.h"
#include "navigation/scans_objects.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace navigation {
namespace {

void ListScans(Game& g, int sector) {
  doorkit::Door& door = g.door;
  store::Store& store = g.store;
  store.RefreshSector(sector);
  const bool port = store.SectorHas(sector, store::kFlagPort);
  door.SetColor(visit::kAnswerColor);
  door.WriteLine("[R] Planet suitability scan");
  if (port || store.SectorHas(sector, store::kFlagColony)) door.WriteLine("[L] Planetary scan");
  if (port) door.WriteLine("[P] Port scan");
  if (store.SectorHas(sector, store::kFlagDrone)) door.WriteLine("[D] Drone scan");
  if (!OtherPlayersIn(store, sector).empty()) door.WriteLine("[U] User scan");
  door.SetColor(door.DefaultColor());
}

}  // namespace

void ScanObject(Game& g) {
  doorkit::Door& door = g.door;
  const int sector = g.store.currentSector;
  visit::ShowHeading(door, "<Scan Object>");
  door.WriteLine("");
  ListScans(g, sector);
  for (;;) {
    door.SetColor(2);
    door.WriteLine("");
    const std::string answer = visit::AskUpper(door, "Perform what scan (?=List,Q=Quit) ? ", 2);
    if (answer == "Q") return;
    if (answer == "?") {
      visit::ShowHeading(door, "<List Scans>");
      door.WriteLine("");
      ListScans(g, sector);
    } else if (answer == "L") {
      PlanetScan(g, sector);
    } else if (answer == "R") {
      SuitabilityScan(g, sector);
    } else if (answer == "P") {
      PortScan(g, sector);
    } else if (answer == "U") {
      UserScan(g, sector);
    } else if (answer == "D") {
      drones::DroneScan(g, sector);
    }
  }
}

}  // namespace navigation
