#pragma once
// The Use Device commands: the ship's usable devices and those among a colony's slots.
#include "store/records.h"

struct Game;

namespace equipment {

// The main command U.
void UseDevice(Game& g);
// The planet menu's U, on the menu's working copy; nothing is loaded or saved here.
void UseColonyDevice(Game& g, store::ColonyRecord& colony);

}  // namespace equipment
