#pragma once
// Everything one visit works on: the door, the store, the game settings and the one
// random generator. Dialogues are free functions taking a Game&.
#include <array>
#include <functional>
#include <string>

#include "store/game_config.h"
#include "store/random.h"

namespace doorkit {
class Door;
}
namespace store {
class Store;
}

struct ProbeLogEntry {
  int sector = 0;
  std::string text;
};

struct Game {
  Game(doorkit::Door& d, store::Store& s) : door(d), store(s) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  doorkit::Door& door;
  store::Store& store;
  store::GameConfig config;
  store::Random random;
  bool quitRequested = false;
  bool filesOpen = false;
  // The message area failed to open: reported once, then no mail for the rest of the visit.
  bool mailOff = false;
  std::string previousCommand = "M";
  std::array<ProbeLogEntry, 25> probeLog{};
};
