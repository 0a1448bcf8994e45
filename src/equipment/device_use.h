#pragma once
// The Use Device commands: the ship's usable devices and those among a colony's slots.
namespace visit {
struct Game;
}

namespace equipment {

// The main command U.
void UseDevice(visit::Game& g);
// The planet menu's U, on the devices of the colony in `sector`.
void UseColonyDevice(visit::Game& g, int sector);

}  // namespace equipment
