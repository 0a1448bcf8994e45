#pragma once
// The computer races invest a port's spare money in its defences, working down a fixed
// shopping list from where the last run stopped.
#include <array>

#include "maintenance/production_report.h"
#include "store/records.h"

namespace maintenance {

// Catalog kinds in buying order; purchaseCursor 1..7 points into it.
inline constexpr std::array<int, 7> kShoppingList = {17, 13, 17, 13, 14, 6, 3};
inline constexpr int kPurchaseRounds = 254;

// What the port must keep to buy its missing goods, times 1.5; never below 0.
store::Comp PurchaseReserve(const store::ColonyRecord& rec);
// Buys or upgrades devices while the money above the reserve covers the next item on
// the list; each purchase is one report line.
void AutomaticPurchases(store::ColonyRecord& rec, ProductionReport& report);

}  // namespace maintenance
