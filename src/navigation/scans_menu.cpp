// The N command: a menu of the scans that fit what the sector holds.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "doorkit/door.h"
#include "drones/drone_scan.h"
#include "navigation/scans.h"
#include "navigation/scans_objects.h"
#include "store/store.h"
#include "visit/command_table.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace navigation {
namespace {

bool HasPort(visit::Game& g, int sector) { return g.store.SectorHas(sector, store::kFlagPort); }

// A port counts as a planet, in line with the flags PlanetScan accepts, so a port sector lists
// both L and P.
bool HasPlanet(visit::Game& g, int sector) {
  return HasPort(g, sector) || g.store.SectorHas(sector, store::kFlagColony);
}

bool HasDrone(visit::Game& g, int sector) { return g.store.SectorHas(sector, store::kFlagDrone); }

bool HasOthers(visit::Game& g, int sector) { return !OtherPlayersIn(g.store, sector).empty(); }

// Declared ahead because kScans refers to it while its own listing is made from kScans.
void ShowScanList(visit::Game& g, int sector);

// A scan is listed only when the sector holds what it looks at, but any is run.
constexpr std::array<visit::MenuCommand<visit::Game&, int>, 7> kScans = {{
    {"R", "[R] Planet suitability scan", SuitabilityScan},
    {"L", "[L] Planetary scan", PlanetScan, false, HasPlanet},
    {"P", "[P] Port scan", PortScan, false, HasPort},
    {"D", "[D] Drone scan", drones::DroneScan, false, HasDrone},
    {"U", "[U] User scan", UserScan, false, HasOthers},
    {"Q", "", nullptr, true},
    {"?", "", ShowScanList},
}};

// Refreshes the sector first, because the conditions in kScans test its flags and another node may
// have changed them. The Q and ? rows have no text and do not appear in the list.
void ListScans(visit::Game& g, int sector) {
  doorkit::Door& door = g.door;
  g.store.RefreshSector(sector);
  const std::vector<std::string_view> lines = visit::HelpLines(kScans, g, sector);
  door.SetColor(visit::kAnswerColor);
  visit::WriteLines(door, lines);
  door.SetColor(door.DefaultColor());
}

void ShowScanList(visit::Game& g, int sector) {
  visit::ShowHeading(g.door, "<List Scans>");
  g.door.WriteLine("");
  ListScans(g, sector);
}

}  // namespace

// The sector is taken once at the start, so every scan of the loop looks at the same one.
void ScanObject(visit::Game& g) {
  doorkit::Door& door = g.door;
  const int sector = g.store.currentSector;
  visit::ShowHeading(door, "<Scan Object>");
  door.WriteLine("");
  ListScans(g, sector);
  for (;;) {
    door.SetColor(2);
    door.WriteLine("");
    const std::string answer = visit::AskUpper(door, "Perform what scan (?=List,Q=Quit) ? ", 2);
    // Q makes RunCommand return false and ends the command. An unknown letter or an empty answer
    // just brings the prompt back. A scan that was not listed still runs, so each scan must itself
    // handle a missing object.
    if (!visit::RunCommand(kScans, answer, g, sector)) return;
  }
}

}  // namespace navigation
