#pragma once
// The dialogue of each usable kind, run on one slot of the ship (in the current player's
// record, which the caller saves) or of a colony's working copy.
#include "store/records.h"

struct Game;

namespace equipment {

void CargoHoldDialog(Game& g, store::DeviceSlot& slot, bool onShip);
void BarracksDialog(Game& g);
void PortLinkDialog(Game& g, store::DeviceSlot& slot);
void SensorBeaconDialog(Game& g, store::DeviceSlot& slot);

// The sector a Port-Link or Sensor Beacon points to; 0 when unset or not a sector, so a
// damaged record never sends the ship off the map.
int PointedSector(const store::DeviceSlot& slot);
// "Done." in light green.
void ShowDone(Game& g);

}  // namespace equipment
