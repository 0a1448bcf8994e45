#pragma once
// One deal between the player and a port, whichever way the goods go.
#include <cstdint>

#include "store/comp.h"
#include "store/records.h"

namespace visit {
struct Game;
}

namespace trade {

// What the player does.
enum class Side { kSell, kBuy };

// MaxSellable or MaxBuyable.
store::Comp MaxDeal(Side side, const store::PlayerRecord& player, const store::ColonyRecord& port,
                    int r);
// priceHigh when the player sells, priceLow when he buys.
std::uint8_t UnitPrice(Side side, const store::ColonyRecord& port, int r);
store::Comp DealTotal(Side side, const store::ColonyRecord& port, int r, store::Comp q);

// What a deal moved.
struct Deal {
  store::Comp units = 0;
  store::Comp total = 0;
};

// Moves up to q units of commodity r between the player and the port of `sector`, and
// their price the other way, on the records as they are now: never more than the port
// and the ship still allow. Locks the port, then the player. Nothing when the ship is
// gone.
Deal MakeDeal(visit::Game& g, Side side, int sector, int r, store::Comp q);

// The port as it is now.
store::ColonyRecord ReadPort(visit::Game& g, int sector);

}  // namespace trade
