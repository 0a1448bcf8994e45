#include "maintenance/colony_economy.h"

#include <algorithm>
#include <limits>

#include "planets/planet_figures.h"
#include "store/commodities.h"
#include "visit/ship_stats.h"

namespace maintenance {
namespace {

using store::Comp;
using store::RoundComp;

__extension__ typedef __int128 Wide;

long double Real(Comp n) { return static_cast<long double>(n); }

Comp Saturate(Wide n) {
  constexpr Wide kMax = std::numeric_limits<Comp>::max();
  constexpr Wide kMin = std::numeric_limits<Comp>::min();
  return static_cast<Comp>(std::clamp(n, kMin, kMax));
}

// num / den (den > 0) to the nearest whole number, halves to even, exactly: a true half
// must not turn into the odd neighbour through a fraction a real cannot hold.
Comp RoundRatio(Wide num, Wide den) {
  Wide q = num / den;
  Wide r = num % den;
  if (r < 0) {
    --q;
    r += den;
  }
  if (2 * r > den || (2 * r == den && (q & 1) != 0)) ++q;
  return Saturate(q);
}

}  // namespace

bool IsRaceOwned(const store::ColonyRecord& rec) { return rec.owner > store::kHumanPlayerCount; }

Comp Production(const store::ColonyRecord& rec, std::size_t i) {
  if (rec.factories <= 0) return 0;
  // production x base / 100 x factories x staffing / 10, staffing = colonists /
  // (factories x 2500) at most 1: the factories cancel while the staff is short.
  const Wide perCent = Wide{rec.production[i]} * store::kCommodities[i].baseStock;
  const Wide factories = rec.factories;
  const Wide staff = std::clamp<Wide>(rec.colonists, 0, factories * planets::kColonistsPerFactory);
  return RoundRatio(perCent * factories * staff,
                    Wide{100} * factories * planets::kColonistsPerFactory * 10);
}

ColonyDay ConsumeProduceAndEarn(store::ColonyRecord& rec) {
  ColonyDay day;
  for (std::size_t i = 0; i < store::kCommodities.size(); ++i) {
    const Comp wanted = RoundRatio(Wide{store::kCommodities[i].needFactor} * rec.colonists, 10);
    // At most the stock: a stock that emigrants left below 0 is "eaten" back up to 0.
    day.consumed[i] = std::min(wanted, rec.stock[i]);
    rec.stock[i] = Saturate(Wide{rec.stock[i]} - day.consumed[i]);
  }
  for (std::size_t i = 0; i < store::kCommodities.size(); ++i) {
    day.produced[i] = Production(rec, i);
    rec.stock[i] = Saturate(Wide{rec.stock[i]} + day.produced[i]);
  }
  day.income = Saturate(Wide{rec.colonists} * kIncomePerColonist);
  rec.money = Saturate(Wide{rec.money} + day.income);
  return day;
}

void DeviceProduction(store::ColonyRecord& rec, ProductionReport& report) {
  for (const store::DeviceSlot& slot : rec.devices) {
    if (slot.kind == 0) continue;
    for (int j = 1; j <= 6; ++j) {
      const Comp value = slot.values[static_cast<std::size_t>(j - 1)];
      switch (visit::FunctionCode(slot, j)) {
        case visit::kCodeEnergyProduction:
          report.Line("REACTOR PROD: " + std::to_string(value) + " ENE");
          rec.stock[3] = planets::AddComps(rec.stock[3], value);
          break;
        case visit::kCodeTorpedoProduction:
          report.Line("TORP PROD: " + std::to_string(value) + " photon torpedoes");
          rec.torpedoes = planets::AddComps(rec.torpedoes, value);
          break;
        default:
          break;
      }
    }
  }
}

void BuildRaceFactories(store::ColonyRecord& rec) {
  Comp& prodInc = rec.stock[4];
  if (prodInc <= kRaceFactoryThreshold) return;
  const Comp built = store::FloorDiv(Real(prodInc), Real(planets::kProdIncPerFactory));
  rec.factories = planets::AddComps(rec.factories, built);
  // The stock pays one unit per factory, not the hundred a player pays.
  prodInc -= built;
}

long double Attraction(const store::ColonyRecord& rec) {
  long double attraction = Real(rec.factories) * Real(kAttractionPerFactory);
  for (std::size_t i = 0; i < store::kCommodities.size(); ++i) {
    const int need = store::kCommodities[i].needFactor;
    if (need != 0) attraction += Real(rec.stock[i]) / need;
  }
  return attraction;
}

Comp Migrate(store::ColonyRecord& rec, long double totalColonists, long double totalAttraction) {
  // Nowhere attracts anybody (every place empty and without factories): nobody moves.
  if (totalAttraction <= 0) return 0;
  const Comp old = rec.colonists;
  rec.colonists = RoundComp(totalColonists * Attraction(rec) / totalAttraction);
  const Wide change = Wide{rec.colonists} - old;
  for (std::size_t i = 0; i < store::kCommodities.size(); ++i)
    rec.stock[i] = Saturate(rec.stock[i] + store::kCommodities[i].needFactor * change);
  return Saturate(change);
}

}  // namespace maintenance
