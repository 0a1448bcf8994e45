#pragma once
// The five commodities, what a port wants of each and how much one deal may move.
#include <array>
#include <cstdint>

#include "store/comp.h"
#include "store/records.h"

namespace trade {

struct Commodity {
  const char* code;
  const char* name;
  std::uint8_t priceLow;   // what a player pays a new port per unit
  std::uint8_t priceHigh;  // what a new port pays a player per unit
  std::uint8_t needFactor;  // units wanted per colonist
};

inline constexpr std::array<Commodity, store::kCommodityCount> kCommodities = {{
    {"FRM", "farming", 5, 7, 1},
    {"MET", "metals/mining", 10, 13, 3},
    {"IND", "industrial", 15, 18, 5},
    {"ENE", "energy", 20, 25, 2},
    {"PRD", "prod-inc", 50, 56, 0},
}};

// Commodity r, 1..5.
const Commodity& CommodityOf(int r);

// Positive: the port is buying that many units; zero or negative: it sells the surplus.
store::Comp PortNeed(const store::ColonyRecord& port, int r);
// Largest sale of commodity r: cargo in working holds, the port's need, its money.
store::Comp MaxSellable(const store::PlayerRecord& player, const store::ColonyRecord& port, int r);
// Largest purchase: empty holds, the port's surplus, the player's credits.
store::Comp MaxBuyable(const store::PlayerRecord& player, const store::ColonyRecord& port, int r);

}  // namespace trade
