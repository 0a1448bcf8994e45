#pragma once
// The sysop's daily run (first parameter /M).
struct Game;

namespace maintenance {

void RunMaintenance(Game& g);

}  // namespace maintenance
