#pragma once
// The caller becomes a player: found by the BBS name or made new, with a ship. Also the
// one way a ship is made (NewShip) and the one way it is lost (ShipDestroyed).
#include <string>

#include "store/records.h"

struct Game;
namespace store {
struct GameConfig;
}

namespace game {

// Days the Trader's Guild takes to build a destroyed ship anew.
inline constexpr int kRebuildDays = 1;

// Leaves currentPlayer, player and currentSector set, or ends the program.
void Logon(Game& g);
void NewPlayer(Game& g);
void NewShip(store::PlayerRecord& rec, const store::GameConfig& config);
void ShipLost(Game& g);
void ShipDestroyed(Game& g, int n);
// The caller's first and last name as a player record stores it.
std::string CallerBbsName(const Game& g);

}  // namespace game
