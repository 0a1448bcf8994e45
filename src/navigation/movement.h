#pragma once
// The Move command: one warp from the current sector, paid in energy.
namespace visit {
struct Game;
}

namespace navigation {

void MoveCommand(visit::Game& g);

}  // namespace navigation
