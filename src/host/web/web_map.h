#pragma once
// A web player's own map, as the page draws it: what he has seen of the galaxy and
// nothing more, read from the game's files. Sent to his page whenever it changes.
#include <chrono>
#include <string>

namespace host {

// The player record the door keeps for a caller of that account name; 0 when there is
// none (yet).
int PlayerOfAccount(const std::string& gameDirectory, const std::string& accountName);

// Player n's map as JSON: {"sector": where he is, "course": [the plotted course],
// "sectors": [{"n", "warps": [...], "port": {"name", "sells", "buys"}, "planet"}]},
// the sectors he has been in, in number order.
std::string PlayerMapJson(const std::string& gameDirectory, int player);

// Follows one caller's game: the map when it has changed since it was last given.
class MapFollower {
 public:
  MapFollower(std::string gameDirectory, std::string accountName)
      : directory_(std::move(gameDirectory)), account_(std::move(accountName)) {}
  // Empty when nothing changed (or the player is not in the game yet).
  std::string Changed();

 private:
  std::string directory_;
  std::string account_;
  int player_ = 0;
  // A new player has no record until the door makes it; it is looked for once a second.
  std::chrono::steady_clock::time_point nextLookup_{};
  std::string last_;
};

}  // namespace host
