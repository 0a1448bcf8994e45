#pragma once
// The game's own players, read-only: a name a player already uses in the game (as a
// caller's name or as an alias) cannot become a new account, or whoever made the
// account would sail that player's ship.
#include <string>
#include <string_view>

namespace host {

bool NameTakenInGame(const std::string& directory, std::string_view name);

// Whether a player record for a newcomer is free (the game holds 200 ships).
bool GameHasRoom(const std::string& directory);

}  // namespace host
