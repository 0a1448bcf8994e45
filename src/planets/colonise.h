#pragma once
// Founding a colony on the untouched planet of a sector.
#include <string_view>

#include "store/records.h"

namespace visit {
struct Game;
}

namespace planets {

// The productivity percentages of an untouched planet.
void ShowPreScan(visit::Game& g, const store::ColonyRecord& rec);
// `rec` turned into player `owner`'s new colony named `name`; its production
// percentages and reserved bytes stay.
store::ColonyRecord NewColony(store::ColonyRecord rec, int owner, std::string_view name);
// Shows the planet of `sector`, offers it at its price and, when bought, opens the menu
// on it and tells the news.
void ColonisePlanet(visit::Game& g, int sector);

}  // namespace planets
