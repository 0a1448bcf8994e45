#pragma once
// One deal between the player and a port's working copy, whichever way the goods go,
// and the visit that holds the working copy.
#include <cstdint>
#include <functional>

#include "store/comp.h"
#include "store/records.h"

struct Game;

namespace trade {

// What the player does.
enum class Side { kSell, kBuy };

// MaxSellable or MaxBuyable.
store::Comp MaxDeal(Side side, const store::PlayerRecord& player, const store::ColonyRecord& port,
                    int r);
// priceHigh when the player sells, priceLow when he buys.
std::uint8_t UnitPrice(Side side, const store::ColonyRecord& port, int r);
store::Comp DealTotal(Side side, const store::ColonyRecord& port, int r, store::Comp q);
// Re-reads the player, moves q units of commodity r and `total` credits between the
// player and the port's working copy, and saves the player.
void MakeDeal(Game& g, Side side, store::ColonyRecord& port, int r, store::Comp q,
              store::Comp total);

// Reads the sector's port into a working copy, runs `visit` on it and writes it back.
// A call that ends underway (carrier lost, time up) still writes it, so the port keeps
// its side of the deals the player record already holds.
void VisitPort(Game& g, int sector, const std::function<void(store::ColonyRecord&)>& visit);

}  // namespace trade
