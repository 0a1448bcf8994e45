#pragma once
// Buying a port: the U command of the port command menu.
#include "store/records.h"

struct Game;

namespace trade {

// Works on the menu's working copy of the port, which the menu writes back.
void PortPurchasingInformation(Game& g, store::ColonyRecord& port);

}  // namespace trade
