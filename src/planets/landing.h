#pragma once
// Landing on a planet, or founding one.
namespace visit {
struct Game;
}

namespace planets {

// The main command L: the "<Land on Planet/Port>" dialogue for the current sector, with
// the owner's menu, a forced landing on somebody else's planet or port, or the offer to
// colonise.
void LandOnPlanet(visit::Game& g);

}  // namespace planets
