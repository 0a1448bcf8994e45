#pragma once
// Sensor scans of the neighbouring sectors and scans of one object in the sector.
struct Game;

namespace navigation {

// The main command S: the neighbours of the current sector, with a working sensor.
void SensorScan(Game& g);
// The views of `sector`'s neighbours; forced (a sensor beacon's scan) needs no sensor
// and shows `sector` itself first.
void SensorScan(Game& g, int sector, bool forced);
// The main command N.
void ScanObject(Game& g);

}  // namespace navigation
