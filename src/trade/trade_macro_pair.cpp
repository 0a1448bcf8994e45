/*
 * Weighs each commodity in both directions between two ports and keeps the best for each. A
 * negative PortNeed means stock to spare, a positive one a demand. BestTradePair runs
 * BestDirection twice with the ports swapped, and each run rates the commodities through Profit.
 */
#include "trade/trade_macro_pair.h"

#include <algorithm>

#include "trade/port_prices.h"

namespace trade {
namespace {

struct Best {
  int r = 0;
  store::Comp profit = 0;
};

// What `from` has to spare of r, as far as `to` wants it, at `to`'s price less `from`'s.
long double Profit(const store::ColonyRecord& from, const store::ColonyRecord& to, int r) {
  const store::Comp fromNeed = PortNeed(from, r);
  const store::Comp toNeed = PortNeed(to, r);
  if (fromNeed >= 0 || toNeed <= 0) return 0;
  const long double q = std::min(-static_cast<long double>(fromNeed), static_cast<long double>(toNeed));
  const auto i = static_cast<std::size_t>(r - 1);
  // Negative when the buyer pays less than the seller asks: 1000 units at 4 - 5 give -1000, which
  // BestDirection drops.
  return q * (static_cast<long double>(to.priceHigh.at(i)) - static_cast<long double>(from.priceLow.at(i)));
}

Best BestDirection(const store::ColonyRecord& from, const store::ColonyRecord& to) {
  Best best;
  for (int r = 1; r <= store::kCommodityCount; ++r) {
    const store::Comp profit = store::RoundComp(Profit(from, to, r));
    // Starting from 0 with a strict comparison rules out losses and leaves r at 0 when nothing
    // pays.
    if (profit > best.profit) best = {r, profit};
  }
  return best;
}

}  // namespace

TradePair BestTradePair(const store::ColonyRecord& x, const store::ColonyRecord& y) {
  const Best out = BestDirection(x, y);
  const Best in = BestDirection(y, x);
  return {out.r, in.r,
          store::RoundComp(static_cast<long double>(out.profit) + static_cast<long double>(in.profit))};
}

}  // namespace trade
