#pragma once
// Landing on a planet, or founding one.
struct Game;

namespace planets {

void LandCommand(Game& g);

}  // namespace planets
