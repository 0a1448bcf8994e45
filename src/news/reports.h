#pragma once
// The computer menu's own reports.
struct Game;

namespace news {

// Stocks of the player's colonies and ports.
void InventoryReport(Game& g);
// Surplus (positive) or requirement (negative) of each commodity there.
void TradeReport(Game& g);
// Energy and torpedoes of the player's drones.
void DroneReport(Game& g);
// What every port in a range of sectors buys and sells, whoever owns it.
void CompletePortReport(Game& g);

}  // namespace news
