#pragma once
// The five commodities every part of the game trades, values and produces.
#include <array>
#include <cstdint>
#include <string>

#include "store/comp.h"
#include "store/records.h"

namespace store {

struct Commodity {
  const char* code;        // "FRM"
  const char* name;        // "farming", as reports show it
  std::uint8_t priceLow;   // what a player pays a new port per unit
  std::uint8_t priceHigh;  // what a new port pays a player per unit
  std::uint8_t needFactor;  // units a port wants per colonist
  Comp baseStock;          // stock of a new port at 100 % production
  Comp unitValue;          // worth of one unit in a colony's value
};

inline constexpr std::array<Commodity, kCommodityCount> kCommodities = {{
    {"FRM", "farming", 5, 7, 1, 5000, 5},
    {"MET", "metals/mining", 10, 13, 3, 15000, 10},
    {"IND", "industrial", 15, 18, 5, 25000, 15},
    {"ENE", "energy", 20, 25, 2, 10000, 20},
    {"PRD", "prod-inc", 50, 56, 0, 1000, 50},
}};

// Commodity r, 1..5; any other number gives commodity 1.
const Commodity& CommodityOf(int r);

// need factor * colonists - stock of commodity r: positive, the port is buying that many
// units; zero or negative, it sells the surplus.
Comp PortNeed(const ColonyRecord& port, int r);

// The codes of what the port sells (its surplus), joined by "/", or "None".
std::string SellingList(const ColonyRecord& port);

}  // namespace store
