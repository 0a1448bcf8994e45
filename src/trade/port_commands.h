#pragma once
// Docking in command mode (PC): typed commands that sell or buy as much as possible of
// one commodity at once, the trading macro's way of trading.
namespace visit {
struct Game;
}

namespace trade {

void PortCommandMenu(visit::Game& g, int sector);
// S1..S5 and B1..B5: as much as the port of `sector` and the ship allow right now.
void SellAllCommodity(visit::Game& g, int sector, int r);
void BuyAllCommodity(visit::Game& g, int sector, int r);

}  // namespace trade
