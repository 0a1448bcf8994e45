#pragma once
// Attacks on other players, planets and drones.
struct Game;

namespace combat {

void AttackCommand(Game& g);

}  // namespace combat
