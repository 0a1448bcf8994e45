#pragma once
// Dialogues of other folders that landing and the planet menu run. Each is one call
// through to its owner, so the planet code names them in one place.
#include "store/records.h"

namespace visit {
struct Game;
}

namespace planets {

// The attack on a planet or port the player does not own; afterwards the caller
// re-reads the colony to see who owns it.
void ForceLanding(visit::Game& g, int sector);
// The menu's "U": the usable devices among the colony's slots.
void UseColonyDevice(visit::Game& g, int sector);

}  // namespace planets
