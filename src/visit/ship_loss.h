#pragma once
// The one way a ship is lost: from a fight on this node or another.
namespace visit {
struct Game;
}

namespace visit {

// Player n's ship is gone: off the map, news for him and for everyone.
void ShipDestroyed(visit::Game& g, int n);

}  // namespace visit
