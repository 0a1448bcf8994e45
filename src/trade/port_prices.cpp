#include "trade/port_prices.h"

#include <algorithm>

#include "visit/ship_stats.h"

namespace trade {
namespace {

std::size_t Index(int r) { return static_cast<std::size_t>(r - 1); }

// How many units `cash` pays for at `price`, rounded to the nearest unit; never below 0.
// A price of 0 puts no limit on the deal.
store::Comp Affordable(store::Comp cash, std::uint8_t price, store::Comp limit) {
  if (price == 0) return limit;
  const store::Comp units =
      store::RoundComp(static_cast<long double>(cash) / static_cast<long double>(price));
  return std::max<store::Comp>(units, 0);
}

// Never below 0: a ship loaded past its capacity has no room, not a negative amount.
store::Comp Limit(store::Comp holds, store::Comp wanted, store::Comp affordable) {
  return std::max<store::Comp>(std::min({holds, wanted, affordable}), 0);
}

}  // namespace

store::Comp MaxSellable(const store::PlayerRecord& player, const store::ColonyRecord& port, int r) {
  const store::Comp cargo = visit::CargoCarried(player, r);
  const std::uint8_t price = port.priceHigh[Index(r)];
  return Limit(cargo, PortNeed(port, r), Affordable(port.money, price, cargo));
}

store::Comp MaxBuyable(const store::PlayerRecord& player, const store::ColonyRecord& port, int r) {
  const store::Comp holds = visit::EmptyHolds(player);
  const std::uint8_t price = port.priceLow[Index(r)];
  const store::Comp surplus = store::RoundComp(-static_cast<long double>(PortNeed(port, r)));
  return Limit(holds, surplus, Affordable(player.credits, price, holds));
}

}  // namespace trade
