#pragma once
// The guided pass at a port (P, the Port-Link and SOL's commodities trading): every
// sale the port allows, then every purchase, each asked for and confirmed.
namespace visit {
struct Game;
}

namespace trade {

void QuickTrade(visit::Game& g, int sector);

}  // namespace trade
