#pragma once
// Stand-ins for the ship figures until the equipment folder provides ShipCapability and
// MoveCost; the move and the autopilot reach them only through here.
#include "store/comp.h"
#include "store/records.h"

namespace navigation::pending {

// Thrust of the installed engines that work on a ship.
store::Comp WorkingThrust(const store::PlayerRecord& rec);
// Energy one warp costs: weight over the thrust of every engine, rounded.
store::Comp MoveCost(const store::PlayerRecord& rec);

}  // namespace navigation::pending
