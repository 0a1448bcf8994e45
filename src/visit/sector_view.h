#pragma once
// What the player sees of a sector: drone, port, colony, other ships and warps.
namespace visit {
struct Game;
}

namespace visit {

void ShowSector(visit::Game& g, int n);
// The views of `sector`'s neighbours; forced (a sensor beacon's scan) needs no sensor
// and shows `sector` itself first.
void SensorScan(visit::Game& g, int sector, bool forced);

}  // namespace visit
