/*
 * Derives a colony's figures from its stored production percentages, colonists and factories
 * together with the commodity table. Efficiency feeds the daily figure, while the starting stock
 * and the founding price depend on production alone. Nothing here changes a record.
 */
#include "planets/planet_figures.h"

#include <algorithm>

namespace planets {
namespace {

using store::Comp;
using store::RoundComp;

// An r outside 1..5 is clamped, so 0 reads the first entry and 9 the last.
std::size_t Index(int r) { return static_cast<std::size_t>(std::clamp(r, 1, 5) - 1); }

long double Real(Comp n) { return static_cast<long double>(n); }

}  // namespace

std::string_view CommodityName(int r) { return store::CommodityOf(r).name; }

long double Efficiency(const store::ColonyRecord& rec) {
  // A record with no factories (never made by the game) produces nothing rather than
  // dividing by zero.
  if (rec.factories <= 0) return 0;
  const long double e = Real(rec.colonists) / (Real(rec.factories) * Real(kColonistsPerFactory));
  return std::clamp(e, 0.0L, 1.0L);
}

// Per factory at full efficiency this is a tenth of the starting stock: production 50 on a base of
// 5000 gives 250 a day.
Comp DailyFigure(const store::ColonyRecord& rec, int r) {
  const std::size_t i = Index(r);
  return RoundComp(rec.production[i] * Real(store::kCommodities[i].baseStock) / 1000.0L *
                   Efficiency(rec) * Real(rec.factories));
}

Comp StartingStock(const store::ColonyRecord& rec, int r) {
  const std::size_t i = Index(r);
  return RoundComp(rec.production[i] / 100.0L * Real(store::kCommodities[i].baseStock));
}

Comp ColonizationPrice(const store::ColonyRecord& rec) {
  Comp price = 70000;
  for (std::size_t i = 0; i < store::kCommodities.size(); ++i) {
    const store::Commodity& c = store::kCommodities[i];
    // Each commodity is rounded by itself before it is added.
    price += RoundComp(rec.production[i] * Real(c.baseStock) * c.priceLow / 100.0L);
  }
  return price;
}

Comp AddComps(Comp a, Comp b) { return store::AddComps(a, b); }

}  // namespace planets
