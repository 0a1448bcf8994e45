#pragma once
// What a drone in a sector does to a ship that enters, lands or docks there.
namespace visit {
struct Game;
}

namespace drones {

// True when the ship may enter `sector`.
bool MayEnterSector(visit::Game& g, int sector);
// True when the player may land (landing true) or dock in `sector`.
bool MayLandOrDock(visit::Game& g, int sector, bool landing);

}  // namespace drones
