#pragma once
// The scoreboard anyone may read without logging in: every player's worth, ranked as
// the game's own ranking table ranks them, and the galactic newspaper. It is read from
// the data files as they are on each request and writes nothing.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "doorkit/clock.h"
#include "store/comp.h"
#include "store/league_table.h"

namespace host {

struct ScoreEntry {
  int player = 0;
  std::string name;  // the alias in proper case, code page 437
  store::Comp worth = 0;
  store::Comp rank = 0;  // per cent of the best human player's worth
};

struct PlayingNow {
  std::string name;  // the alias in proper case, code page 437
  std::string connection;  // "telnet", "ssh", "rlogin", "web", or "BBS" for a board's own node
};

// One captain's line in the worth chart: his worth at each day the history holds.
struct WorthLine {
  std::string name;
  std::vector<std::pair<int, store::Comp>> days;  // (day, worth), the oldest first
};

struct Scoreboard {
  bool found = false;  // the game's files are there
  std::vector<ScoreEntry> rankings;
  std::vector<std::string> news;  // the newest last, code page 437
  std::string league;              // GAME.CTL's LEAGUE; empty: in no league
  store::LeagueTable leagueTable;  // LEAGUE.VTL
  std::vector<PlayingNow> playing;  // in node order
  int day = 0;  // daily runs so far
  std::optional<doorkit::DateTime> lastDailyRun;
  std::vector<WorthLine> chart;  // the top ten of the rankings
};

// The newest lines of the newspaper shown.
inline constexpr std::size_t kScoreboardNewsLines = 75;

// Captains in the worth chart.
inline constexpr std::size_t kChartLines = 10;

// `connections` names how the callers of this host on each node are connected; any
// other node in play is a board's own.
Scoreboard ReadScoreboard(const std::string& gameDirectory, const std::map<int, std::string>& connections = {});

// The page, in UTF-8, asking the browser to fetch it again every `refreshSeconds`. A
// galaxy's page of several (`galaxyCode` set) stands at /scores/<code>, and its links
// lead from there.
std::string ScoreboardPage(const Scoreboard& board, const std::string& boardName, int refreshSeconds,
                           const std::string& galaxyCode = {});

// The same as JSON, for boards' own pages; its fields are listed in docs/web-scores.md.
std::string ScoreboardJson(const Scoreboard& board, const std::string& boardName);

}  // namespace host
