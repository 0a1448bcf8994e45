// Drone checks before entering, landing and docking. No sector can hold a drone until
// drone deployment exists, so every check lets the player go ahead.
#include "drones/drone_encounters.h"

namespace drones {

bool MayEnterSector(Game&, int) { return true; }

bool MayLandOrDock(Game&, int, bool) { return true; }

}  // namespace drones
