#pragma once
// The sysop's daily run (first parameter /M).
#include <string>

struct Game;

namespace maintenance {

// One day for the whole game. Returns why nothing was done (another run holds the
// lock), or an empty text once the day is done.
std::string RunMaintenance(Game& g);

}  // namespace maintenance
