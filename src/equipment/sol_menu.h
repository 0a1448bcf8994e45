#pragma once
// SOL's menu, the player's account there and the emergency call that tows a ship home.
#include "store/comp.h"

namespace visit {
struct Game;
}

namespace equipment {

// What a tow costs; it goes on the SOL account.
inline constexpr store::Comp kTowingFee = 50000;

// Docking at SOL leads here instead of ordinary trading.
void SolMenu(visit::Game& g);
// The main command E.
void SendEmergencySos(visit::Game& g);
void PayAccount(visit::Game& g);
// Credits for whoever knows GameConfig::moneyPassword; without one nobody gets in.
void GetMoney(visit::Game& g);

}  // namespace equipment
