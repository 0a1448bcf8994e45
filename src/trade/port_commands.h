#pragma once
// Docking in command mode (PC): typed commands that sell or buy as much as possible of
// one commodity at once, the trading macro's way of trading.
#include "store/records.h"

struct Game;

namespace trade {

void PortCommandMenu(Game& g, int sector);
// S1..S5 and B1..B5 on the menu's working copy of the port.
void SellAllCommodity(Game& g, store::ColonyRecord& port, int r);
void BuyAllCommodity(Game& g, store::ColonyRecord& port, int r);

}  // namespace trade
