#pragma once
// The device table and the "<Info>" screen.
#include <span>

#include "store/records.h"

namespace visit {
struct Game;
}

namespace equipment {

void ShowDeviceList(visit::Game& g, std::span<const store::DeviceSlot> slots);
void ShowShipDevices(visit::Game& g, const store::PlayerRecord& rec);
void ShowColonyDevices(visit::Game& g, const store::ColonyRecord& rec);
void ShowDroneDevices(visit::Game& g, const store::DroneRecord& rec);
// A nonzero player number re-reads `rec` first.
void ShowShipInfo(visit::Game& g, int playerNumber, store::PlayerRecord& rec);

}  // namespace equipment
