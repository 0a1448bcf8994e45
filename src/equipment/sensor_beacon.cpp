// Scanning around a placed beacon from anywhere, and placing it.
#include <string>

#include "doorkit/door.h"
#include "equipment/device_use_dialogs.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/sector_view.h"

namespace equipment {
namespace {

// Handed to ChangeDevice, which writes only if the slot still holds this kind when the caller has
// answered.
constexpr int kKindSensorBeacon = 9;

void PlaceBeacon(visit::Game& g, const DevicePlace& place) {
  if (visit::AskUpper(g.door, "Place the sensor beacon in this sector (Y/N) ? ", 2) != "Y") return;
  // The sector is copied before the update, and the beacon keeps that number when the ship moves
  // on. If the update is refused, nothing is written and no "Done." appears.
  const int sector = g.store.currentSector;
  if (ChangeDevice(g, place, kKindSensorBeacon, [sector](store::DeviceSlot& slot, store::PlayerRecord*) {
        slot.values[0] = sector;
        return true;
      }))
    ShowDone(g);
}

}  // namespace

void SensorBeaconDialog(visit::Game& g, const DevicePlace& place) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Sensor Beacon>");
  const std::string answer =
      visit::AskUpper(door, "[S]can sensor beacon or [P]lace sensor beacon ? ", 2);
  if (answer == "S") {
    // The slot is read after the answer, and an unset or impossible sector comes back as 0, so the
    // scan starts only from a sector on the map.
    if (const int sector = PointedSector(ReadDevice(g, place)); sector != 0)
      visit::SensorScan(g, sector, true);  // the beacon is its own sensor
    else
      visit::Refuse(door, "The sensor beacon has not been placed.");
  } else if (answer == "P") {
    PlaceBeacon(g, place);
  }
  door.SetColor(door.DefaultColor());
}

}  // namespace equipment
