#pragma once
// What the host needs from the game's GAME.CTL: how many nodes may play and the prices
// the scoreboard counts in. Read afresh when needed,
// so a sysop's change counts with the next caller.
#include <string>

#include "store/comp.h"

namespace host {

struct GameControl {
  bool found = false;
  int maxNodes = 8;
  // Prices the scoreboard counts worth in.
  store::Comp probeCost = 250;
  store::Comp torpedoCost = 750;
};

GameControl ReadGameControl(const std::string& gameDirectory);

}  // namespace host
