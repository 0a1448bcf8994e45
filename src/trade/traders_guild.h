#pragma once
// The Trader's Guild at SOL: who owns how many ports, and what those ports offer.
namespace visit {
struct Game;
}

namespace trade {

// SOL's "T": the guild's command loop.
void TradersGuild(visit::Game& g);
// The guild's "P": one line per owner of at least one port.
void ShowPortOwnership(visit::Game& g);

}  // namespace trade
