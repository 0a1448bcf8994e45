#pragma once
// The device table and the "<Info>" screen.
#include <span>

#include "store/records.h"

struct Game;

namespace equipment {

void ShowDeviceList(Game& g, std::span<const store::DeviceSlot> slots);
void ShowShipDevices(Game& g, const store::PlayerRecord& rec);
void ShowColonyDevices(Game& g, const store::ColonyRecord& rec);
void ShowDroneDevices(Game& g, const store::DroneRecord& rec);
// A nonzero player number re-reads `rec` first.
void ShowShipInfo(Game& g, int playerNumber, store::PlayerRecord& rec);

}  // namespace equipment
