#pragma once
// The scoreboard anyone may read without logging in: every player's worth, ranked as
// the game's own ranking table ranks them, and the galactic newspaper. It is read from
// the data files as they are on each request and writes nothing.
#include <string>
#include <vector>

#include "store/comp.h"
#include "store/league_table.h"

namespace host {

struct ScoreEntry {
  int player = 0;
  std::string name;  // the alias in proper case, code page 437
  store::Comp worth = 0;
  store::Comp rank = 0;  // per cent of the best human player's worth
};

struct Scoreboard {
  bool found = false;  // the game's files are there
  std::vector<ScoreEntry> rankings;
  std::vector<std::string> news;  // the newest last, code page 437
  std::string league;              // GAME.CTL's LEAGUE; empty: in no league
  store::LeagueTable leagueTable;  // LEAGUE.VTL
};

// The newest lines of the newspaper shown.
inline constexpr std::size_t kScoreboardNewsLines = 75;

Scoreboard ReadScoreboard(const std::string& gameDirectory);

// The page, in UTF-8, asking the browser to fetch it again every `refreshSeconds`.
std::string ScoreboardPage(const Scoreboard& board, const std::string& boardName, int refreshSeconds);

}  // namespace host
