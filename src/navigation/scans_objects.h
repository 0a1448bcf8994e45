#pragma once
// The scans of the N menu, each of one object in a sector. None needs a sensor and no
// cloak hides anything from them.
#include <vector>

namespace store {
class Store;
}
namespace visit {
struct Game;
}

namespace navigation {

// Players other than the current one recorded in `sector`, in number order, from one
// look at the player-sector table.
std::vector<int> OtherPlayersIn(store::Store& store, int sector);

void PlanetScan(visit::Game& g, int sector);
void SuitabilityScan(visit::Game& g, int sector);
void PortScan(visit::Game& g, int sector);
void UserScan(visit::Game& g, int sector);

}  // namespace navigation
