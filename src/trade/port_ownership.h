#pragma once
// Buying a port: the U command of the port command menu.
namespace visit {
struct Game;
}

namespace trade {

// On the port of `sector` as it is when the caller says yes.
void PortPurchasingInformation(visit::Game& g, int sector);

}  // namespace trade
