#pragma once
// Sensor scans of the neighbouring sectors and scans of one object in the sector.
namespace visit {
struct Game;
}

namespace navigation {

// The main command S: the neighbours of the current sector, with a working sensor.
void SensorScan(visit::Game& g);
// The main command N.
void ScanObject(visit::Game& g);

}  // namespace navigation
