#pragma once
// The caller becomes a player: found by the BBS name or made new, with a ship; a
// player whose ship was lost gets a new one once the Trader's Guild has built it.
#include <string>

#include "store/records.h"

namespace visit {
struct Game;
}
namespace store {
struct GameConfig;
}

namespace door {

// Days the Trader's Guild takes to build a destroyed ship anew.
inline constexpr int kRebuildDays = 1;

// Leaves currentPlayer, player and currentSector set, or ends the program.
void Logon(visit::Game& g);
void NewPlayer(visit::Game& g);
void ShipLost(visit::Game& g);
// The caller's first and last name as a player record stores it.
std::string CallerBbsName(const visit::Game& g);

}  // namespace door
