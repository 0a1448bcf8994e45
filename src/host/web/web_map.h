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

// Follows one caller's game: the map when it has changed since it was last given. The
// files are looked at after the door's output, at most once every kLookInterval; output
// within an interval owes a look at its end, so the page never stays behind the door.
class MapFollower {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kLookInterval = std::chrono::milliseconds(250);

  MapFollower(std::string gameDirectory, std::string accountName)
      : directory_(std::move(gameDirectory)), account_(std::move(accountName)) {}
  // The door wrote something: the map may have changed.
  void DoorWrote() { owed_ = true; }
  // Milliseconds from `now` until an owed look is due (0: now); -1 when none is owed.
  int MsUntilDue(Clock::time_point now) const;
  // The map when a look is due and it changed; empty otherwise (or when the player is
  // not in the game yet).
  std::string Changed(Clock::time_point now);

 private:
  std::string directory_;
  std::string account_;
  int player_ = 0;
  bool owed_ = false;
  Clock::time_point nextLook_{};
  // A new player has no record until the door makes it; it is looked for once a second.
  Clock::time_point nextLookup_{};
  std::string last_;
};

}  // namespace host
