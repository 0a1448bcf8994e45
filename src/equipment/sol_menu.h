#pragma once
// SOL's menu and the emergency call to it.
struct Game;

namespace equipment {

// Docking at SOL leads here instead of ordinary trading.
void SolMenu(Game& g);
void EmergencySos(Game& g);

}  // namespace equipment
