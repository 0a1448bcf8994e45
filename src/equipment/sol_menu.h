#pragma once
// SOL's menu and the emergency call to it.
struct Game;

namespace equipment {

void EmergencySos(Game& g);

}  // namespace equipment
