#pragma once
// Buying a port: the U command of the port command menu.
struct Game;

namespace trade {

// On the port of `sector` as it is when the caller says yes.
void PortPurchasingInformation(Game& g, int sector);

}  // namespace trade
