#pragma once
// What a drone in a sector does to a ship that enters, lands or docks there.
struct Game;

namespace drones {

// True when the ship may enter `sector`.
bool MayEnterSector(Game& g, int sector);
// True when the player may land (landing true) or dock in `sector`.
bool MayLandOrDock(Game& g, int sector, bool landing);

}  // namespace drones
