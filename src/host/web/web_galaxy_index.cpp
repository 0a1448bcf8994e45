/*
 * Builds the list of galaxies as an HTML page and as JSON. Both take their figures from Lines,
 * which gathers them afresh on every call, so the two forms show the same columns in the same
 * order. Titles and the board name go through the escaping helper for their format.
 */
#include "host/web/web_galaxy_index.h"

#include "host/web/web_scores.h"
#include "host/web/web_text.h"

namespace host {

namespace {

// The pointer is borrowed from the Galaxies list, so a line must not outlive it.
struct GalaxyLine {
  const Galaxy* galaxy;
  int playingNow;
  std::size_t captains;
  int day;
};

std::vector<GalaxyLine> Lines(const Galaxies& galaxies) {
  std::vector<GalaxyLine> lines;
  for (const auto& galaxy : galaxies) {
    // The number of captains is the number of rankings on the galaxy's scoreboard, read here once
    // for both that and the day.
    const Scoreboard board = ReadScoreboard(galaxy->directory);
    lines.push_back(GalaxyLine{galaxy.get(), galaxy->PlayingNow(), board.rankings.size(), board.day});
  }
  return lines;
}

}  // namespace

std::string GalaxyIndexPage(const Galaxies& galaxies, const std::string& boardName, int refreshSeconds) {
  // The refresh tag makes the browser reload the page by itself: a refreshSeconds of 30 reloads it
  // every 30 seconds.
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta http-equiv=\"refresh\" content=\"" +
      std::to_string(refreshSeconds) + "\">\n<title>Vantrel II galaxies</title>\n" +
      "<link rel=\"stylesheet\" href=\"scores.css\">\n</head>\n<body>\n<main>\n<h1>" + Html(boardName) +
      ": Vantrel II</h1>\n<h2>Galaxies</h2>\n<table>\n<thead><tr><th>Galaxy</th><th class=\"number\">Playing now</th>"
      "<th class=\"number\">Captains</th><th class=\"number\">Day</th><th></th></tr></thead>\n<tbody>\n";
  for (const GalaxyLine& line : Lines(galaxies)) {
    // The code goes into links and text as it stands, unlike the title, so it has to be made of
    // characters that need no escaping in HTML, JSON or a URL.
    const std::string& code = line.galaxy->code;
    page += "<tr><td><a href=\"scores/" + code + "\">";
    AppendHtml(page, line.galaxy->title);
    // The links are relative, so they keep working when a proxy serves the host under a longer
    // path.
    page += "</a> (" + code + ")</td><td class=\"number\">" + std::to_string(line.playingNow) +
            "</td><td class=\"number\">" + std::to_string(line.captains) + "</td><td class=\"number\">" +
            std::to_string(line.day) + "</td><td><a href=\"./?game=" + code + "\">Play</a></td></tr>\n";
  }
  page += "</tbody>\n</table>\n<footer><p><a href=\"scores.json\">This page as JSON</a></p></footer>\n"
          "</main>\n</body>\n</html>\n";
  return page;
}

std::string GalaxyIndexJson(const Galaxies& galaxies, const std::string& boardName) {
  std::string json = "{\"board\":";
  AppendJson(json, boardName);
  json += ",\"galaxies\":[";
  bool first = true;
  for (const GalaxyLine& line : Lines(galaxies)) {
    // The comma goes before each entry but the first, so one galaxy gives no stray comma and none
    // gives an empty array.
    if (!first) json += ',';
    first = false;
    json += "{\"code\":\"" + line.galaxy->code + "\",\"title\":";
    AppendJson(json, line.galaxy->title);
    json += ",\"playingNow\":" + std::to_string(line.playingNow) + ",\"captains\":" + std::to_string(line.captains) +
            ",\"day\":" + std::to_string(line.day) + ",\"scores\":\"scores/" + line.galaxy->code + ".json\"}";
  }
  json += "]}";
  return json;
}

}  // namespace host
