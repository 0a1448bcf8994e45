#pragma once
// The Move command: one warp from the current sector, paid in energy.
struct Game;

namespace navigation {

void MoveCommand(Game& g);

}  // namespace navigation
