#pragma once
// The league table brought up to date from the league's echo area, and shown to the
// caller (command B of the computer, with LEAGUE set in GAME.CTL).
#include <functional>
#include <string>

#include "doorkit/clock.h"
#include "store/league_table.h"

namespace visit {
struct Game;
}

namespace news {

// "2027-01-03 21:45:27": the date of a score.
std::string LeagueDateText(const doorkit::DateTime& when);

// Under LEAGUE.LCK: LEAGUE.VTL read, `change` applied to it (the daily run puts its own
// score in there), the score messages that arrived in the league area since the last
// look taken, boards gone silent dropped, the file written back. What is dropped is
// logged. False (and nothing changed) when the lock stayed taken.
bool UpdateLeagueTable(visit::Game& g, const std::function<void(store::LeagueTable&)>& change = {});

// The table as the caller sees it, after taking what has arrived.
void ShowLeagueTable(visit::Game& g);

}  // namespace news
