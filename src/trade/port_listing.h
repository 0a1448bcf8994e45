#pragma once
// What a docked player sees of a port and of his own hold.
#include "store/records.h"

namespace visit {
struct Game;
}

namespace trade {

// The five-line table of what the port buys and sells.
void ShowPortListing(visit::Game& g, const store::ColonyRecord& port);
// Re-reads the player and shows his credits and empty holds.
void ShowCreditsAndHolds(visit::Game& g);

}  // namespace trade
