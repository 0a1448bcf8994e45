#pragma once
// The scans of the N menu, each of one object in a sector. None needs a sensor and no
// cloak hides anything from them.
#include <vector>

namespace store {
class Store;
}
struct Game;

namespace navigation {

// Players other than the current one recorded in `sector`, in number order, from one
// look at the player-sector table.
std::vector<int> OtherPlayersIn(store::Store& store, int sector);

void PlanetScan(Game& g, int sector);
void SuitabilityScan(Game& g, int sector);
void PortScan(Game& g, int sector);
void UserScan(Game& g, int sector);

}  // namespace navigation
