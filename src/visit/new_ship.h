#pragma once
// The one way a ship is made: a player's first ship and every rebuilt one.
#include "store/records.h"

namespace store {
struct GameConfig;
}

namespace visit {

void NewShip(store::PlayerRecord& rec, const store::GameConfig& config);

}  // namespace visit
