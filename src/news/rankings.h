#pragma once
// Every player's net worth, highest first, against the best human player's.
#include <array>
#include <string>

#include "store/comp.h"
#include "store/records.h"

namespace visit {
struct Game;
}

namespace news {

// Summed value of the colonies and ports each player owns; index n is player n.
using ColonyTotals = std::array<store::Comp, store::kPlayerCount + 1>;
ColonyTotals CollectColonyTotals(visit::Game& g);

struct Worth {
  store::Comp worth = 0;
  std::string name;  // alias in proper case, at most 25 characters
};
// Credits, probes at their price, devices and colonies; 0 and no name without a ship
// or a position.
Worth PlayerWorth(visit::Game& g, int n, const ColonyTotals& colonyTotals);

// The ranking table (command L of the computer).
void RankPlayers(visit::Game& g);

}  // namespace news
