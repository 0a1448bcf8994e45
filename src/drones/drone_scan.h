#pragma once
// What anybody may learn about a drone: its figures, program and devices.
#include "store/records.h"

namespace visit {
struct Game;
}

namespace drones {

// Torpedoes, energy, program (and toll for the toll program), then the devices.
void ShowDrone(visit::Game& g, const store::DroneRecord& drone);
// "<Drone Scan>" of `sector`: needs no sensor, and no cloak hides the drone from it.
void DroneScan(visit::Game& g, int sector);

}  // namespace drones
