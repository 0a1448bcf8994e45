#pragma once
// The caller becomes a player: found by the BBS name or made new, with a ship; a
// player whose ship was lost gets a new one once the Trader's Guild has built it.
#include <string>

#include "store/records.h"

struct Game;
namespace store {
struct GameConfig;
}

namespace door {

// Days the Trader's Guild takes to build a destroyed ship anew.
inline constexpr int kRebuildDays = 1;

// Leaves currentPlayer, player and currentSector set, or ends the program.
void Logon(Game& g);
void NewPlayer(Game& g);
void ShipLost(Game& g);
// The caller's first and last name as a player record stores it.
std::string CallerBbsName(const Game& g);

}  // namespace door
