#pragma once
// Landing on a planet, or founding one.
struct Game;

namespace planets {

// The "<Land on Planet/Port>" dialogue for the current sector: the owner's menu, a
// forced landing on somebody else's planet or port, or the offer to colonise.
// The main command L.
void LandOnPlanet(Game& g);

}  // namespace planets
