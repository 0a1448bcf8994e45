#pragma once
// The figures a planet's owner sees and pays: commodity tables, needs, efficiency,
// daily output and the price of founding a colony.
#include <array>
#include <cstdint>
#include <string_view>

#include "store/commodities.h"
#include "store/comp.h"
#include "store/records.h"

namespace planets {

inline constexpr store::Comp kColonistsPerFactory = 2500;
inline constexpr store::Comp kProdIncPerFactory = 100;

// Long name of commodity r ("farming").
std::string_view CommodityName(int r);
using store::PortNeed;
// colonists / (factories * 2500), between 0 and 1; 0 without factories.
long double Efficiency(const store::ColonyRecord& rec);
// What commodity r yields a day at the current efficiency.
store::Comp DailyFigure(const store::ColonyRecord& rec, int r);
// 70000 plus the planet's starting stock at the new-port prices; only the production
// percentages count.
store::Comp ColonizationPrice(const store::ColonyRecord& rec);
// Starting stock of commodity r for the planet's production percentage.
store::Comp StartingStock(const store::ColonyRecord& rec, int r);
// a + b the way comps add (through a real, saturating instead of wrapping).
store::Comp AddComps(store::Comp a, store::Comp b);

}  // namespace planets
