#pragma once
// Every change the owner makes from the planet menu goes to the colony and his ship as
// they are at that moment, never to a copy read before a prompt.
#include <functional>

#include "store/records.h"

namespace visit {
struct Game;
}

namespace planets {

// The colony as it is now.
store::ColonyRecord ReadColony(visit::Game& g, int sector);

// Runs `change` on the fresh colony and ship, the colony locked first, and writes both
// unless it returns false. When the planet is no longer the current player's or his
// ship is gone, nothing is changed, the refusal is shown and the result is false.
bool ChangeColonyAndShip(visit::Game& g, int sector,
                         const std::function<bool(store::ColonyRecord&, store::PlayerRecord&)>& change);
// The same for the colony alone.
bool ChangeColony(visit::Game& g, int sector, const std::function<bool(store::ColonyRecord&)>& change);

// Whether the owner can still work in the menu: the planet is his and his ship exists.
// Shows why not.
bool StillInCharge(visit::Game& g, int sector);

}  // namespace planets
