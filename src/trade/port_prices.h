#pragma once
// The five commodities, what a port wants of each and how much one deal may move.
#include <array>
#include <cstdint>

#include "store/commodities.h"
#include "store/comp.h"
#include "store/records.h"

namespace trade {

// The commodity table and a port's need are the store's; trade names them as its own.
using store::Commodity;
using store::CommodityOf;
using store::kCommodities;
using store::PortNeed;

// Largest sale of commodity r: cargo in working holds, the port's need, its money.
store::Comp MaxSellable(const store::PlayerRecord& player, const store::ColonyRecord& port, int r);
// Largest purchase: empty holds, the port's surplus, the player's credits.
store::Comp MaxBuyable(const store::PlayerRecord& player, const store::ColonyRecord& port, int r);

}  // namespace trade
