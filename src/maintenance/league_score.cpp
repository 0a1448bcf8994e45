/*
 * Works out the board's league score for the day, posts it as a message in the league area and
 * keeps the board's row in the league table. SendLeagueScore does this in the callback it hands to
 * news::UpdateLeagueTable: TodaysScore gathers the figures, the table's day is raised and put into
 * the score, Send posts it, and the score then replaces the board's old row. A game without a
 * league does nothing, and incomplete settings stop the message but not always the table.
 */
#include "maintenance/league_score.h"

#include <algorithm>

#include "comms/mail.h"
#include "comms/node_table.h"
#include "doorkit/door.h"
#include "doorkit/event_log.h"
#include "news/league_exchange.h"
#include "news/league_message.h"
#include "news/rankings.h"
#include "news/report_table.h"
#include "store/store.h"
#include "visit/game.h"

namespace maintenance {
namespace {

// Names go into a text anyone reads: control bytes become dots, as the game shows them.
std::string Printable(std::string name) {
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '.';
  // A name of blanks alone becomes empty, because npos as the count erases everything.
  name.erase(0, name.find_first_not_of(' '));
  return name;
}

// The human captains' standing today.
store::LeagueScore TodaysScore(visit::Game& g) {
  store::LeagueScore score;
  score.board = g.config.leagueBoard;
  score.date = news::LeagueDateText(g.door.clock().Now());
  const news::ColonyTotals totals = news::CollectColonyTotals(g);
  for (int n = 1; n <= store::kHumanPlayerCount; ++n) {
    const news::Worth worth = news::PlayerWorth(g, n, totals);
    // Numbers without a name are not counted as players.
    if (worth.name.empty()) continue;
    ++score.players;
    // A captain in debt adds 0: worths of 500 and -200 give the board 500, not 300.
    score.worth = store::AddComps(score.worth, std::max<store::Comp>(worth.worth, 0));
    std::string name = Printable(worth.name);
    if (worth.worth > 0 && store::IsCaptainName(name)) score.captains.push_back({worth.worth, std::move(name)});
  }
  // Stable, so captains of equal worth stay in the order of their player numbers.
  std::stable_sort(score.captains.begin(), score.captains.end(),
                   [](const store::LeagueCaptain& a, const store::LeagueCaptain& b) { return a.worth > b.worth; });
  // Only ever shortens; without the test a short list would be filled up with blank captains.
  if (score.captains.size() > store::kScoreCaptains) score.captains.resize(store::kScoreCaptains);
  news::ForEachColonyValue(g.store, [&](int, const store::ColonyValueRecord& value) {
    if (value.owner >= 1 && value.owner <= store::kHumanPlayerCount) ++score.colonies;
  });
  return score;
}

// What GAME.CTL still lacks for sending; empty when nothing.
std::string Missing(const store::GameConfig& c) {
  // Names the first setting at fault; the others are reported once that one is filled in.
  if (!store::IsBoardName(c.leagueBoard)) return "LEAGUEBOARD (one word of up to 12 characters)";
  if (c.leagueArea.empty()) return "LEAGUEAREA";
  if (c.leagueKey.empty()) return "LEAGUEKEY";
  return "";
}

void Send(visit::Game& g, const store::LeagueScore& score) {
  comms::MessageRecord m;
  m.from = score.board;
  m.to = "All";
  m.subject = "League score of " + score.board + ", day " + std::to_string(score.day);
  m.date = comms::NodeTimeText(g.door.clock().Now());
  for (const std::string& line : news::ScoreMessageLines(g.config.league, score, g.config.leagueKey))
    m.lines[static_cast<std::size_t>(m.lineCount++)] = line + "\r";
  comms::AddTrailer(g, m);
  const auto area = comms::OpenMessageBase(comms::MessageFormat::kFido, g.config.leagueArea, g.store.nodeNumber());
  const int n = area->AddMessage(m);
  g.door.log().Write(n == 0 ? "league: no score sent: the league area has no message number left"
                            : "league: score for day " + std::to_string(score.day) + " sent as message " +
                                  std::to_string(n));
}

}  // namespace

void SendLeagueScore(visit::Game& g) {
  if (g.config.league.empty()) return;
  const std::string missing = Missing(g.config);
  // Logs but does not return: with a valid board name and only the area or key lacking, the table
  // is still updated.
  if (!missing.empty()) g.door.log().Write("league: no score sent: GAME.CTL has no " + missing);
  const bool updated = news::UpdateLeagueTable(g, [&](store::LeagueTable& table) {
    // Without a valid board name there is no row to keep, so the table and its day stay as they
    // are.
    if (!store::IsBoardName(g.config.leagueBoard)) return;
    store::LeagueScore score = TodaysScore(g);
    // Raised before sending, so message and table row carry the same day: a table at day 4 gives a
    // score for day 5.
    score.day = ++table.day;
    // Has to come before the row is stored, since the score is moved from there.
    if (missing.empty()) Send(g, score);
    if (store::LeagueScore* own = table.Find(score.board)) *own = std::move(score);
    else table.boards.push_back(std::move(score));
  });
  if (!updated) g.door.log().Write("league: the table could not be brought up to date; no score sent today");
}

}  // namespace maintenance
