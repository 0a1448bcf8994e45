#pragma once
// The dialogue of each usable kind, run on one slot of the ship or of a colony. Every
// change goes to the record as it is when the caller has answered.
#include <cstddef>
#include <functional>

#include "store/records.h"

namespace visit {
struct Game;
}

namespace equipment {

// Slot `index` (from 0) of the current player's ship, or of the colony in `colonySector`.
struct DevicePlace {
  int colonySector = 0;
  std::size_t index = 0;
  bool onShip() const { return colonySector == 0; }
};

// The slot as it is now.
store::DeviceSlot ReadDevice(visit::Game& g, const DevicePlace& place);
// Runs `change` on the fresh slot (and, on a ship, the fresh player record it is part
// of; null for a colony) and writes it unless `change` returns false. Nothing happens
// when the slot no longer holds a working device of `kind`, the colony is no longer the
// player's or his ship is gone: false.
bool ChangeDevice(visit::Game& g, const DevicePlace& place, int kind,
                  const std::function<bool(store::DeviceSlot&, store::PlayerRecord*)>& change);

void CargoHoldDialog(visit::Game& g, const DevicePlace& place);
void BarracksDialog(visit::Game& g);
void PortLinkDialog(visit::Game& g, const DevicePlace& place);
void SensorBeaconDialog(visit::Game& g, const DevicePlace& place);

// The sector a Port-Link or Sensor Beacon points to; 0 when unset or not a sector, so a
// damaged record never sends the ship off the map.
int PointedSector(const store::DeviceSlot& slot);
// "Done." in light green.
void ShowDone(visit::Game& g);

}  // namespace equipment
