// Scanning around a placed beacon from anywhere, and placing it.
#include <string>

#include "doorkit/door.h"
#include "equipment/device_use_dialogs.h"
#include "navigation/scans.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace equipment {
namespace {

void PlaceBeacon(Game& g, store::DeviceSlot& slot) {
  if (visit::AskUpper(g.door, "Place the sensor beacon in this sector (Y/N) ? ", 2) != "Y") return;
  ShowDone(g);
  slot.values[0] = g.store.currentSector;
}

}  // namespace

void SensorBeaconDialog(Game& g, store::DeviceSlot& slot) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Sensor Beacon>");
  const std::string answer =
      visit::AskUpper(door, "[S]can sensor beacon or [P]lace sensor beacon ? ", 2);
  if (answer == "S") {
    if (const int sector = PointedSector(slot); sector != 0)
      navigation::SensorScan(g, sector, true);  // the beacon is its own sensor
    else
      visit::Refuse(door, "The sensor beacon has not been placed.");
  } else if (answer == "P") {
    PlaceBeacon(g, slot);
  }
  door.SetColor(door.config.defaultColor);
}

}  // namespace equipment
