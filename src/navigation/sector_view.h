#pragma once
// What the player sees of a sector: drone, port, colony, other ships and warps.
struct Game;

namespace navigation {

void ShowSector(Game& g, int n);

}  // namespace navigation
