#include "maintenance/colony_economy.h"

#include <algorithm>

#include "equipment/ship_stats.h"
#include "planets/planet_figures.h"
#include "store/commodities.h"

namespace maintenance {
namespace {

using store::Comp;
using store::RoundComp;

long double Real(Comp n) { return static_cast<long double>(n); }

}  // namespace

bool IsRaceOwned(const store::ColonyRecord& rec) { return rec.owner > store::kHumanPlayerCount; }

ColonyDay ConsumeProduceAndEarn(store::ColonyRecord& rec) {
  ColonyDay day;
  for (std::size_t i = 0; i < store::kCommodities.size(); ++i) {
    const Comp wanted = RoundComp(store::kCommodities[i].needFactor * Real(rec.colonists) / 10.0L);
    // A colony eats only what it has; a stock that emigrants left below 0 makes no
    // goods appear by "negative eating".
    day.consumed[i] = std::max<Comp>(0, std::min(wanted, rec.stock[i]));
    rec.stock[i] = planets::AddComps(rec.stock[i], -day.consumed[i]);
  }
  for (std::size_t i = 0; i < store::kCommodities.size(); ++i) {
    day.produced[i] = planets::DailyFigure(rec, static_cast<int>(i) + 1);
    rec.stock[i] = planets::AddComps(rec.stock[i], day.produced[i]);
  }
  day.income = RoundComp(Real(rec.colonists) * Real(kIncomePerColonist));
  rec.money = planets::AddComps(rec.money, day.income);
  return day;
}

void DeviceProduction(store::ColonyRecord& rec, ProductionReport& report) {
  for (const store::DeviceSlot& slot : rec.devices) {
    if (slot.kind == 0) continue;
    for (int j = 1; j <= 6; ++j) {
      const Comp value = slot.values[static_cast<std::size_t>(j - 1)];
      switch (equipment::FunctionCode(slot, j)) {
        case equipment::kCodeEnergyProduction:
          report.Line("REACTOR PROD: " + std::to_string(value) + " ENE");
          rec.stock[3] = planets::AddComps(rec.stock[3], value);
          break;
        case equipment::kCodeTorpedoProduction:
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
  // Stocks driven below 0 by emigrants must not claim a negative share of the settlers.
  return std::max(attraction, 0.0L);
}

Comp Migrate(store::ColonyRecord& rec, long double totalColonists, long double totalAttraction) {
  // Nowhere attracts anybody (every place empty and without factories): nobody moves.
  if (totalAttraction <= 0) return 0;
  const Comp old = rec.colonists;
  rec.colonists = RoundComp(totalColonists * Attraction(rec) / totalAttraction);
  const long double change = Real(rec.colonists) - Real(old);
  for (std::size_t i = 0; i < store::kCommodities.size(); ++i)
    rec.stock[i] = RoundComp(Real(rec.stock[i]) + store::kCommodities[i].needFactor * change);
  return RoundComp(change);
}

}  // namespace maintenance
