#pragma once
// The figures a planet's owner sees and pays: commodity tables, needs, efficiency,
// daily output and the price of founding a colony.
#include <array>
#include <cstdint>
#include <string_view>

#include "store/comp.h"
#include "store/records.h"

namespace planets {

// Commodities 1..5; index r - 1.
inline constexpr std::array<std::string_view, store::kCommodityCount> kCommodityNames = {
    "farming", "metals/mining", "industrial", "energy", "prod-inc"};
// Stock of a new port or colony at 100 % production.
inline constexpr std::array<store::Comp, store::kCommodityCount> kStockBase = {5000, 15000, 25000,
                                                                               10000, 1000};
// What a player pays at a new port, and gets there.
inline constexpr std::array<std::uint8_t, store::kCommodityCount> kPriceLow = {5, 10, 15, 20, 50};
inline constexpr std::array<std::uint8_t, store::kCommodityCount> kPriceHigh = {7, 13, 18, 25, 56};
// Units of each commodity a port keeps per colonist.
inline constexpr std::array<int, store::kCommodityCount> kNeedFactors = {1, 3, 5, 2, 0};

inline constexpr store::Comp kColonistsPerFactory = 2500;
inline constexpr store::Comp kProdIncPerFactory = 100;

std::string_view CommodityName(int r);
// need factor * colonists - stock of commodity r: positive means the planet wants it.
store::Comp PortNeed(const store::ColonyRecord& rec, int r);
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
