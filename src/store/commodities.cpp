/*
 * Works out from colonists and stock what a port buys and what it sells. SellingList asks PortNeed
 * about each commodity, and both look the 1-based number up through CommodityOf.
 */
#include "store/commodities.h"

namespace store {

const Commodity& CommodityOf(int r) {
  return kCommodities[r >= 1 && r <= kCommodityCount ? static_cast<std::size_t>(r - 1) : 0];
}

Comp PortNeed(const ColonyRecord& port, int r) {
  // The index comes from the entry CommodityOf chose, so r = 9 reads stock[0], not past the array.
  const std::size_t i = static_cast<std::size_t>(&CommodityOf(r) - kCommodities.data());
  // In whole numbers while they stay in range: the real form below gives the same then.
  Comp wanted = 0;
  Comp need = 0;
  if (!__builtin_mul_overflow(Comp{kCommodities[i].needFactor}, port.colonists, &wanted) &&
      !__builtin_sub_overflow(wanted, port.stock[i], &need))
    return need;
  return RoundComp(static_cast<long double>(kCommodities[i].needFactor) *
                       static_cast<long double>(port.colonists) -
                   static_cast<long double>(port.stock[i]));
}

std::string SellingList(const ColonyRecord& port) {
  std::string list;
  for (int r = 1; r <= kCommodityCount; ++r) {
    // 1000 colonists want 3000 MET: a stock of 3000 gives 0 and is left out, 3001 gives -1 and is
    // listed.
    if (PortNeed(port, r) >= 0) continue;
    if (!list.empty()) list += "/";
    list += CommodityOf(r).code;
  }
  return list.empty() ? "None" : list;
}

}  // namespace store
