#pragma once
// SOL's menu, the player's account there and the emergency call that tows a ship home.
#include <functional>

#include "store/comp.h"

struct Game;

namespace equipment {

// What a tow costs; it goes on the SOL account.
inline constexpr store::Comp kTowingFee = 50000;

// SOL's counters that belong to the port trading: goods against sector 1's port
// ("C") and the Trader's Guild ("T"). Docking hands them in; an empty one does nothing.
struct SolCounters {
  std::function<void(Game&)> commodities;
  std::function<void(Game&)> tradersGuild;
};

// The menu of the port with the SOL flag, until the player leaves it.
void SolMenu(Game& g, const SolCounters& counters = {});
// The main command E.
void EmergencySos(Game& g);
void PayAccount(Game& g);
// Credits for whoever knows GameConfig::moneyPassword; without one nobody gets in.
void GetMoney(Game& g);

}  // namespace equipment
