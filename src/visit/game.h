#pragma once
// Everything one visit works on: the door, the store, the game settings and the one
// random generator. Dialogues are free functions taking a Game&.
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "store/game_config.h"
#include "store/random.h"

namespace doorkit {
class Door;
}
namespace store {
class Store;
}

namespace visit {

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

  // What one subsystem keeps for the rest of the visit (its own type, so the visit needs
  // to know none of them): made on first use, gone with the visit.
  template <class State>
  State& Kept() {
    std::shared_ptr<void>& slot = kept_[std::type_index(typeid(State))];
    if (!slot) slot = std::make_shared<State>();
    return *static_cast<State*>(slot.get());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> kept_;
};

}  // namespace visit
