#pragma once
// The Use Device command.
struct Game;

namespace equipment {

void UseDevice(Game& g);

}  // namespace equipment
