#pragma once
// The game's own keys of GAME.CTL.
#include <string>

#include "store/comp.h"

namespace doorkit {
class Door;
}

namespace store {

struct GameConfig {
  int maxNodes = 8;
  Comp startEnergy = 1500;
  Comp startProbes = 10;
  Comp startMoney = 125000;
  Comp probeCost = 250;
  Comp torpedoCost = 750;
  Comp droneCost = 25000;
  std::string messagePath;  // ends with "/"
  std::string messageDir;   // the same without the final "/"
  bool fidoFormat = false;
  std::string originLine;
  // The Get Money password of the SOL menu; empty accepts none.
  std::string moneyPassword;
};

// Reads the game keys of `path` (shown under `displayName` in messages). Missing file
// and bad values end the program with the kit's messages (ProgramEnd).
GameConfig ReadGameConfig(doorkit::Door& door, const std::string& path,
                          const std::string& displayName, const std::string& gameDirectory);

}  // namespace store
