// Scanning around a placed beacon from anywhere, and placing it.
#include <string>

#include "doorkit/door.h"
#include "equipment/device_use_dialogs.h"
#include "game/dialogue.h"
#include "game/game.h"
#include "game/sector_view.h"
#include "store/store.h"

namespace equipment {
namespace {

void ShowBracketLine(doorkit::Door& door) {
  door.SetColor(9);
  door.WriteLine("[" + std::string(50, '-') + "]");
}

// The beacon's sector and its neighbours, as if the ship stood in each; the beacon is
// its own sensor, so the ship needs none.
void BeaconScan(Game& g, int sector) {
  doorkit::Door& door = g.door;
  store::Store& s = g.store;
  game::ShowHeading(door, "<Sensors>");
  door.SetColor(door.config.defaultColor);
  door.WriteLine("");
  s.RefreshSector(sector);
  ShowBracketLine(door);
  game::ShowSector(g, sector);
  const auto warps = s.Sector(sector).warps;  // a copy: the views refresh sectors
  for (const auto warp : warps)
    if (warp != 0) game::ShowSector(g, warp);
  door.WriteLine("");
  ShowBracketLine(door);
  door.SetColor(door.config.defaultColor);
}

void PlaceBeacon(Game& g, store::DeviceSlot& slot) {
  if (game::AskUpper(g.door, "Place the sensor beacon in this sector (Y/N) ? ", 2) != "Y") return;
  ShowDone(g);
  slot.values[0] = g.store.currentSector;
}

}  // namespace

void SensorBeaconDialog(Game& g, store::DeviceSlot& slot) {
  doorkit::Door& door = g.door;
  game::ShowHeading(door, "<Sensor Beacon>");
  const std::string answer =
      game::AskUpper(door, "[S]can sensor beacon or [P]lace sensor beacon ? ", 2);
  if (answer == "S") {
    if (const int sector = PointedSector(slot); sector != 0)
      BeaconScan(g, sector);
    else
      game::Refuse(door, "The sensor beacon has not been placed.");
  } else if (answer == "P") {
    PlaceBeacon(g, slot);
  }
  door.SetColor(door.config.defaultColor);
}

}  // namespace equipment
