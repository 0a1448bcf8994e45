#pragma once
// One day of a port's or colony's economy: what its colonists eat and earn, what its
// factories and devices make, how attractive it is to settlers, and how settlers move.
#include "maintenance/production_report.h"
#include "store/comp.h"
#include "store/records.h"

namespace maintenance {

inline constexpr store::Comp kIncomePerColonist = 10;
inline constexpr store::Comp kAttractionPerFactory = 250;
inline constexpr long double kPopulationGrowth = 0.05L;
// Prod-inc a race port must hold before it turns it into factories.
inline constexpr store::Comp kRaceFactoryThreshold = 250;

bool IsRaceOwned(const store::ColonyRecord& rec);

// What the factories make of commodity i (0..4) today, rounded exactly.
store::Comp Production(const store::ColonyRecord& rec, std::size_t i);
// Consumption, factory production and the colonists' income, in that order.
ColonyDay ConsumeProduceAndEarn(store::ColonyRecord& rec);
// Reactors add energy, torpedo factories torpedoes, one report line each; disabled
// devices work here too.
void DeviceProduction(store::ColonyRecord& rec, ProductionReport& report);
// A race port turns a stock of prod-inc above the threshold into factories.
void BuildRaceFactories(store::ColonyRecord& rec);
// Stock per unit of need of the four needed goods, plus the factories' pull.
long double Attraction(const store::ColonyRecord& rec);
// Gives the record its share of all colonists by its attraction; arriving colonists
// bring their goods and leaving ones take theirs. Returns the change in colonists.
store::Comp Migrate(store::ColonyRecord& rec, long double totalColonists,
                    long double totalAttraction);

}  // namespace maintenance
