#pragma once
// A visit from start to end: the start-up banner, opening the data files, the logon
// to the main loop, and closing everything again on every way out.
#include <string>

namespace visit {
struct Game;
}
namespace doorkit {
class Door;
}

namespace door {

// The local screen's start-up title; the caller sees none of it.
void ShowStartupBanner(doorkit::Door& door);
// After the game keys are read: sector space, variables, every data file; filesOpen.
void StartGame(visit::Game& g);
// Clears this node's presence record and closes the data files.
void StopGame(visit::Game& g);
// Logon, the mail and news lines, the main loop.
void PlayVisit(visit::Game& g);

// The game's exit handler: once a Game is attached and its files are open, StopGame runs
// when the hook goes out of scope, however the program ends. A file error on the way
// out is kept in `report` rather than thrown from a destructor.
class GameExitHook {
 public:
  explicit GameExitHook(std::string& report) : report_(report) {}
  ~GameExitHook();
  GameExitHook(const GameExitHook&) = delete;
  GameExitHook& operator=(const GameExitHook&) = delete;
  void Attach(visit::Game* game) { game_ = game; }

 private:
  std::string& report_;
  visit::Game* game_ = nullptr;
};

}  // namespace door
