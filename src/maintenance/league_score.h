#pragma once
// The end of the daily run for a board in a league: its score for the day sent to the
// league's echo area, and the league table brought up to date.
namespace visit {
struct Game;
}

namespace maintenance {

void SendLeagueScore(visit::Game& g);

}  // namespace maintenance
