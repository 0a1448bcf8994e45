#pragma once
// Sensor scans of the neighbouring sectors and scans of one object in the sector.
struct Game;

namespace navigation {

// The main command S: the neighbours of the current sector, with a working sensor.
void SensorScan(Game& g);
// The main command N.
void ScanObject(Game& g);

}  // namespace navigation
