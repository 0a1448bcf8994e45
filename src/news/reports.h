#pragma once
// The computer menu's own reports.
namespace visit {
struct Game;
}

namespace news {

// Stocks of the player's colonies and ports.
void InventoryReport(visit::Game& g);
// Surplus (positive) or requirement (negative) of each commodity there.
void TradeReport(visit::Game& g);
// Energy and torpedoes of the player's drones.
void DroneReport(visit::Game& g);
// What every port in a range of sectors buys and sells, whoever owns it.
void CompletePortReport(visit::Game& g);

}  // namespace news
