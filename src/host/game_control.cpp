#include "host/game_control.h"

#include <fstream>

#include "store/game_config.h"

namespace host {

GameControl ReadGameControl(const std::string& gameDirectory) {
  GameControl control;
  std::ifstream file(gameDirectory + "/GAME.CTL", std::ios::binary);
  if (!file.is_open()) return control;
  control.found = true;
  store::GameConfig game = store::DefaultGameConfig(gameDirectory);
  std::string line;
  while (std::getline(file, line)) {
    if (const auto eof = line.find('\x1a'); eof != std::string::npos) line.resize(eof);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A bad line stops the door with its own message; here it only changes nothing.
    store::ApplyGameConfigLine(game, line, gameDirectory);
  }
  // With MAXNODES 0 the nodes do not signal each other; one node is still a game.
  control.maxNodes = game.maxNodes < 1 ? 1 : game.maxNodes;
  control.probeCost = game.probeCost;
  control.torpedoCost = game.torpedoCost;
  return control;
}

}  // namespace host
