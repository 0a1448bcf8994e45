/*
 * Gathers a game's standing from its files into one Scoreboard and writes that out as a web page
 * or as JSON. ReadScoreboard does the reading; ScoreboardPage and ScoreboardJson work from the
 * finished Scoreboard alone, so both show the same state when given the same one. The order inside
 * ReadScoreboard matters, because the chart is built from the rankings. A game that isn't set up
 * stops the reading early and leaves the other fields at their defaults.
 */
#include "host/web/web_scores.h"

#include <algorithm>
#include <array>

#include "doorkit/program_end.h"
#include "doorkit/text_helpers.h"
#include "host/game_control.h"
#include "host/web/web_text.h"
#include "store/captain_rankings.h"
#include "store/game_config.h"
#include "store/game_snapshot.h"
#include "store/node_lock.h"
#include "store/records.h"
#include "store/worth_history.h"

namespace host {

namespace {

// A file being made or cut short leaves out what it lacks; the page is still served.
store::Snapshot ReadParts(const std::string& directory, unsigned parts) {
  return store::LoadSnapshot(directory, {parts, true});
}

// Who is on each node now: the presence records of nodes whose door is running.
std::vector<PlayingNow> ReadPlaying(const store::Snapshot& game, const std::map<int, std::string>& connections) {
  // Nodes are numbered from 1 and index the entries directly, so element 0 is passed over.
  std::vector<PlayingNow> playing;
  for (int node = 1; node <= store::kMaxNodes; ++node) {
    const store::NodeEntry& entry = game.nodes[static_cast<std::size_t>(node)];
    // A record left by a door that was killed is no one playing.
    if (!entry.active || !store::NodeIsRunning(game.directory, node)) continue;
    const auto kind = connections.find(node);
    // A node this host has no connection for is shown as "BBS"; with an empty map that goes for
    // every player listed.
    playing.push_back({entry.alias, kind == connections.end() ? "BBS" : kind->second});
  }
  return playing;
}

// Needs board.rankings filled: the chart takes its captains from there, in the same order, up to
// kChartLines of them. If the history can't be read, the lines are still made but hold no days,
// which ScoreboardPage takes as a reason to leave the chart out.
void ReadHistory(const std::string& directory, Scoreboard& board) {
  store::WorthHistory history;
  try {
    history = store::ReadWorthHistory(directory);
  } catch (const doorkit::FatalFileError&) {
    // The page goes out without the chart rather than not at all.
  }
  board.day = history.day;
  // Stays unset when there are no days, and the page then says the daily run has not run yet.
  if (!history.days.empty()) board.lastDailyRun = history.days.back().when;
  for (const ScoreEntry& e : board.rankings) {
    if (board.chart.size() == kChartLines) break;
    // One point is added for each recorded day, with the worth found by player number and not by
    // rank, so every line covers the same days.
    WorthLine line{e.name, {}};
    for (const store::WorthDay& d : history.days)
      line.days.emplace_back(d.day, d.worth[static_cast<std::size_t>(e.player)]);
    board.chart.push_back(std::move(line));
  }
}

// Pads for the time format: 7 becomes "07", 12 stays "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Gives date and time with a 'T' between them and no time zone. With a four-digit year the 'T'
// stands at index 10, which ScoreboardPage relies on.
std::string IsoTime(const doorkit::DateTime& t) {
  return std::to_string(t.year) + "-" + TwoDigits(t.month) + "-" + TwoDigits(t.day) + "T" + TwoDigits(t.hour) +
         ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}

// Line k of the chart and entry k of the legend share colour k. If kChartLines grows, add colours
// too: an element left out would be a null pointer, and AppendChart makes a std::string from it.
const char* const kChartColours[kChartLines] = {"#55ffff", "#ffff55", "#ff55ff", "#55ff55", "#ff5555",
                                                "#5555ff", "#ffffff", "#00aaaa", "#aa5500", "#aaaaaa"};

// The top ten's worth over the days, drawn as lines; readable without a script.
void AppendChart(std::string& page, const Scoreboard& board) {
  constexpr int kWidth = 600, kHeight = 300, kLeft = 70, kBottom = 24, kTop = 10, kRight = 10;
  // Zero in first means no day found yet, so the first day met replaces it.
  int first = 0, last = 0;
  // Starts at 1 so that y never divides by zero, even when no captain is worth anything.
  store::Comp top = 1;
  for (const WorthLine& line : board.chart)
    for (const auto& [day, worth] : line.days) {
      if (first == 0 || day < first) first = day;
      last = std::max(last, day);
      top = std::max(top, worth);
    }
  // At least 1, so a history of a single day doesn't divide by zero; being a double, it also keeps
  // the division in x from dropping fractions.
  const double span = std::max(1, last - first);
  // The margins leave 600 - 70 - 10 = 520 units. For days 1 to 5 the span is 4, so day 2 lands at
  // 70 + 520 / 4 = 200 and day 5 at 590, the right end of the axis.
  const auto x = [&](int day) { return kLeft + (day - first) * (kWidth - kLeft - kRight) / span; };
  // SVG counts y downwards, hence the 1.0 minus. Of the 266 units between the margins, half the
  // top worth lands at 10 + 133 = 143 and zero at 276, on the axis. A negative worth is drawn at
  // zero too.
  const auto y = [&](store::Comp worth) {
    return kTop + (kHeight - kTop - kBottom) * (1.0 - static_cast<double>(std::max<store::Comp>(worth, 0)) /
                                                         static_cast<double>(top));
  };
  page += "<figure class=\"chart\">\n<svg viewBox=\"0 0 " + std::to_string(kWidth) + " " + std::to_string(kHeight) +
          "\" role=\"img\" aria-label=\"Worth of the top ten over the days\">\n";
  // Both axes are drawn from the same margins that x and y use, so a changed margin moves lines
  // and axes together.
  page += "<g class=\"axes\"><line x1=\"" + std::to_string(kLeft) + "\" y1=\"" + std::to_string(kHeight - kBottom) +
          "\" x2=\"" + std::to_string(kWidth - kRight) + "\" y2=\"" + std::to_string(kHeight - kBottom) +
          "\"/><line x1=\"" + std::to_string(kLeft) + "\" y1=\"" + std::to_string(kTop) + "\" x2=\"" +
          std::to_string(kLeft) + "\" y2=\"" + std::to_string(kHeight - kBottom) + "\"/>\n";
  page += "<text x=\"" + std::to_string(kLeft - 4) + "\" y=\"" + std::to_string(kTop + 8) +
          "\" text-anchor=\"end\">" + std::to_string(top) + "</text><text x=\"" + std::to_string(kLeft - 4) +
          "\" y=\"" + std::to_string(kHeight - kBottom) + "\" text-anchor=\"end\">0</text>\n";
  page += "<text x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(kHeight - 6) + "\">Day " +
          std::to_string(first) + "</text><text x=\"" + std::to_string(kWidth - kRight) + "\" y=\"" +
          std::to_string(kHeight - 6) + "\" text-anchor=\"end\">Day " + std::to_string(last) + "</text></g>\n";
  for (std::size_t k = 0; k < board.chart.size(); ++k) {
    page += "<polyline class=\"worth\" fill=\"none\" stroke-width=\"2\" stroke=\"" + std::string(kChartColours[k]) +
            "\" points=\"";
    // Points are cut to whole units, which is fine enough for a drawing 600 wide.
    for (const auto& [day, worth] : board.chart[k].days)
      page += std::to_string(static_cast<int>(x(day))) + "," + std::to_string(static_cast<int>(y(worth))) + " ";
    // A title inside the line is what browsers show when the pointer rests on it.
    page += "\"><title>";
    AppendHtml(page, board.chart[k].name);
    page += "</title></polyline>\n";
  }
  page += "</svg>\n<figcaption><ul class=\"legend\">";
  for (std::size_t k = 0; k < board.chart.size(); ++k) {
    page += "<li><span style=\"color:" + std::string(kChartColours[k]) + "\">&#9632;</span> ";
    AppendHtml(page, board.chart[k].name);
    page += "</li>";
  }
  page += "</ul></figcaption>\n</figure>\n";
}

// The league between boards, as LEAGUE.VTL holds it.
void AppendLeagueSection(std::string& page, const Scoreboard& board) {
  // Without a league name the whole section is left out; with a name but no scores yet, the
  // heading and a short note remain.
  if (board.league.empty()) return;
  page += "<h2>The ";
  AppendHtml(page, board.league);
  page += " league</h2>\n";
  if (board.leagueTable.boards.empty()) {
    page += "<p class=\"empty\">No board has sent a score yet.</p>\n";
    return;
  }
  page +=
      "<table>\n<thead><tr><th>Board</th><th class=\"number\">Day</th><th class=\"number\">Players</th>"
      "<th class=\"number\">Worth</th><th>Leading captain</th><th>Last score</th></tr></thead>\n<tbody>\n";
  for (const store::LeagueScore* score : store::RankedBoards(board.leagueTable)) {
    page += "<tr><td>";
    AppendHtml(page, score->board);
    page += "</td><td class=\"number\">" + std::to_string(score->day) + "</td><td class=\"number\">" +
            std::to_string(score->players) + "</td><td class=\"number\">" + std::to_string(score->worth) +
            "</td><td>";
    // A board may have sent a score without captains; front() on an empty list is undefined, so
    // the cell stays blank.
    if (!score->captains.empty()) AppendHtml(page, score->captains.front().name);
    page += "</td><td>" + score->date + "</td></tr>\n";
  }
  page += "</tbody>\n</table>\n<table>\n<thead><tr><th>Captain</th><th>Board</th><th class=\"number\">Worth</th>"
          "</tr></thead>\n<tbody>\n";
  // The second table ranks single captains across the boards, so each row names the captain's
  // board as well.
  for (const store::LeadingCaptain& leader : store::LeadingCaptains(board.leagueTable)) {
    page += "<tr><td>";
    AppendHtml(page, leader.captain->name);
    page += "</td><td>";
    AppendHtml(page, leader.board->board);
    page += "</td><td class=\"number\">" + std::to_string(leader.captain->worth) + "</td></tr>\n";
  }
  page += "</tbody>\n</table>\n";
}

}  // namespace

// Reads everything anew on each call and keeps nothing between calls, so the page is as fresh as
// the files.
Scoreboard ReadScoreboard(const std::string& directory, const std::map<int, std::string>& connections) {
  Scoreboard board;
  const GameControl control = ReadGameControl(directory);
  board.found = control.found;
  // Nothing else is read for a game that isn't set up; the caller gets found as false and the rest
  // empty.
  if (!board.found) return board;
  const store::Snapshot game =
      ReadParts(directory, store::kSnapshotSectors | store::kSnapshotPlayers | store::kSnapshotPositions |
                               store::kSnapshotColonyValues | store::kSnapshotNodes);
  std::optional<store::Snapshot> colonies;  // read only when a value was never worked out
  // Handed to RankCaptains, which calls it for a colony whose value it lacks. The first call reads
  // the colony file and later ones reuse it. The reference points into colonies, which is filled
  // once and outlives the ranking.
  const auto colonyAt = [&](int n) -> const store::ColonyRecord& {
    if (!colonies) colonies = ReadParts(game.directory, store::kSnapshotColonies);
    return colonies->colonies[static_cast<std::size_t>(n)];
  };
  for (store::RankedCaptain& c : store::RankCaptains(game, control.probeCost, control.torpedoCost, colonyAt))
    board.rankings.push_back({c.player, std::move(c.name), c.worth, c.rank});

  board.league = store::ReadGameConfigQuietly(directory).league;
  // The league file is read only when the game's settings name a league.
  if (!board.league.empty()) board.leagueTable = store::ReadLeagueTable(directory);
  const std::vector<std::string> lines = store::ReadNewsLines(directory);
  // Keeps the last kScoreboardNewsLines lines: with five more than that, the first five are
  // dropped. The comparison comes first because the sizes are unsigned and a shorter list would
  // wrap round.
  const std::size_t first = lines.size() > kScoreboardNewsLines ? lines.size() - kScoreboardNewsLines : 0;
  board.news.assign(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end());
  board.playing = ReadPlaying(game, connections);
  // Has to follow the rankings loop above, or the chart would come out empty.
  ReadHistory(directory, board);
  return board;
}

// An empty galaxyCode means the page at /scores; otherwise it is served one level deeper, at
// /scores/<code>, and its relative links have to climb.
std::string ScoreboardPage(const Scoreboard& board, const std::string& boardName, int refreshSeconds,
                           const std::string& galaxyCode) {
  // From /scores/<code> the style sheet is "../scores.css", from /scores plain "scores.css"; both
  // lead to the same file.
  const std::string up = galaxyCode.empty() ? "" : "../";
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"refresh\" content=\"" +
      std::to_string(refreshSeconds) + "\">\n<title>Vantrel II rankings</title>\n" +
      "<link rel=\"stylesheet\" href=\"" + up + "scores.css\">\n</head>\n<body>\n<main>\n<h1>" + Html(boardName) +
      ": Vantrel II</h1>\n";
  // The footer is still written in this case, so the page keeps its links.
  if (!board.found) {
    page += "<p class=\"empty\">The game has not been set up here yet.</p>\n";
  } else {
    page += "<p class=\"day\">Day " + std::to_string(board.day) + " of the game. ";
    // Turns the 'T' at index 10 into " at " for reading; the JSON keeps the 'T'.
    page += board.lastDailyRun ? "The daily run last ran " + IsoTime(*board.lastDailyRun).replace(10, 1, " at ") + "."
                               : std::string("The daily run has not run yet.");
    page += "</p>\n<h2>Playing now</h2>\n";
    if (board.playing.empty()) {
      page += "<p class=\"empty\">No one is playing just now.</p>\n";
    } else {
      page += "<ul class=\"playing\">\n";
      for (const PlayingNow& p : board.playing) {
        page += "<li>";
        AppendHtml(page, p.name);
        page += " <span class=\"connection\">(" + p.connection + ")</span></li>\n";
      }
      page += "</ul>\n";
    }
    page += "<h2>Player rankings</h2>\n";
    if (board.rankings.empty()) {
      page += "<p class=\"empty\">No one is flying yet.</p>\n";
    } else {
      page +=
          "<table>\n<thead><tr><th>Name</th><th class=\"number\">Value</th><th class=\"number\">Rank (%)</th>"
          "</tr></thead>\n<tbody>\n";
      for (const ScoreEntry& e : board.rankings) {
        page += "<tr><td>";
        AppendHtml(page, e.name);
        page += "</td><td class=\"number\">" + std::to_string(e.worth) + "</td><td class=\"number\">" +
                std::to_string(e.rank) + "</td></tr>\n";
      }
      page += "</tbody>\n</table>\n";
    }
    // Testing the first line is enough, since ReadHistory gives all lines the same days.
    if (!board.chart.empty() && !board.chart.front().days.empty()) {
      page += "<h2>Worth over the days</h2>\n";
      AppendChart(page, board);
    }
    AppendLeagueSection(page, board);
    page += "<h2>Today's news</h2>\n";
    if (board.news.empty()) {
      page += "<p class=\"empty\">No news at this time.</p>\n";
    } else {
      page += "<ul class=\"news\">\n";
      for (const std::string& line : board.news) {
        // Logons stand at the first column, every other event is indented.
        page += line.rfind("  ", 0) == 0 ? "<li>" : "<li class=\"logon\">";
        AppendHtml(page, line);
        page += "</li>\n";
      }
      page += "</ul>\n";
    }
  }
  // Relative to the page's own path: "./" from /scores is the root, and "../?game=abc" from
  // /scores/abc is the root with that galaxy chosen.
  const std::string play = galaxyCode.empty() ? "./" : "../?game=" + galaxyCode;
  // For a galaxy the link stays within /scores/, so "abc.json" leads to /scores/abc.json.
  const std::string json = galaxyCode.empty() ? "scores.json" : galaxyCode + ".json";
  page += "<footer><p><a href=\"" + play + "\">Play in the browser</a> &middot; <a href=\"" + json +
          "\">This page as JSON</a>" + (galaxyCode.empty() ? "" : " &middot; <a href=\"../scores\">All galaxies</a>") +
          "</p></footer>\n</main>\n</body>\n</html>\n";
  return page;
}

std::string ScoreboardJson(const Scoreboard& board, const std::string& boardName) {
  std::string json = "{\"board\":";
  AppendJson(json, boardName);
  // When no daily run is known, lastDailyRun is a bare null and not an empty string, so a reader
  // can tell the two apart.
  json += ",\"found\":" + std::string(board.found ? "true" : "false") + ",\"day\":" + std::to_string(board.day) +
          ",\"lastDailyRun\":" + (board.lastDailyRun ? "\"" + IsoTime(*board.lastDailyRun) + "\"" : "null");
  json += ",\"playing\":[";
  for (std::size_t k = 0; k < board.playing.size(); ++k) {
    json += k ? ",{\"name\":" : "{\"name\":";
    AppendJson(json, board.playing[k].name);
    json += ",\"connection\":\"" + board.playing[k].connection + "\"}";
  }
  json += "],\"rankings\":[";
  for (std::size_t k = 0; k < board.rankings.size(); ++k) {
    const ScoreEntry& e = board.rankings[k];
    json += k ? ",{\"name\":" : "{\"name\":";
    AppendJson(json, e.name);
    json += ",\"worth\":" + std::to_string(e.worth) + ",\"rank\":" + std::to_string(e.rank) + "}";
  }
  json += "],\"worthHistory\":[";
  // Each captain's days are pairs of day and worth, such as [3,1500], in the order of the history;
  // without a history the list of days is empty.
  for (std::size_t k = 0; k < board.chart.size(); ++k) {
    json += k ? ",{\"name\":" : "{\"name\":";
    AppendJson(json, board.chart[k].name);
    json += ",\"days\":[";
    for (std::size_t d = 0; d < board.chart[k].days.size(); ++d)
      json += (d ? ",[" : "[") + std::to_string(board.chart[k].days[d].first) + "," +
              std::to_string(board.chart[k].days[d].second) + "]";
    json += "]}";
  }
  json += "],\"news\":[";
  for (std::size_t k = 0; k < board.news.size(); ++k) {
    if (k) json += ',';
    AppendJson(json, board.news[k]);
  }
  json += "]}\n";
  return json;
}

}  // namespace host
