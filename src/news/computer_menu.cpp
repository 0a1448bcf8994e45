// The ship's computer: the read-only reports, the rankings, the news, the probe log, the
// node list and the message area.
#include "news/computer_menu.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "doorkit/door.h"
#include "equipment/sol_dialogue.h"
#include "news/computer_menu_links.h"
#include "news/league_exchange.h"
#include "news/news_log.h"
#include "news/rankings.h"
#include "news/reports.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace news {
namespace {

constexpr std::array<const char*, 11> kHelp = {
    "[C] Complete Port Report",     "[D] Drone report",         "[E] Enter message",
    "[I] Colony inventory report",  "[L] Generate Rankings",    "[M] MultiNode user report",
    "[N] Display Galactic Newspaper", "[P] Show probe log",     "[R] Read Messages",
    "[T] Colony trading report",    "[Q] Quit",
};

// A board in a league has one command more, listed before Quit.
constexpr const char* kLeagueHelp = "[B] League table of the boards";

void ShowHelp(Game& g) {
  if (g.config.league.empty()) return equipment::ShowMenuHelp(g.door, kHelp);
  std::array<const char*, kHelp.size() + 1> help{};
  std::copy(kHelp.begin(), kHelp.end() - 1, help.begin());
  help[help.size() - 2] = kLeagueHelp;
  help.back() = kHelp.back();
  equipment::ShowMenuHelp(g.door, help);
}

void DisplayNews(Game& g) {
  visit::ShowHeading(g.door, "<Display News>");
  g.door.SetColor(g.door.DefaultColor());
  g.door.WriteLine("");
  ShowNews(g);
}

struct Entry {
  std::string_view command;
  void (*run)(Game&);
};

constexpr std::array<Entry, 11> kEntries = {{
    {"C", CompletePortReport},
    {"D", DroneReport},
    {"E", links::EnterMessage},
    {"I", InventoryReport},
    {"L", RankPlayers},
    {"P", links::ShowProbeLog},
    {"R", links::ReadMessages},
    {"T", TradeReport},
    {"M", links::NodeReport},
    {"N", DisplayNews},
    {"?", ShowHelp},
}};

}  // namespace

void ComputerMenu(Game& g) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Computer>");
  for (;;) {
    door.SetColor(3);
    door.WriteLine("");
    const std::string command = visit::AskUpper(door, "Computer command (?=Help) ? ", 3);
    if (command == "Q") return;
    if (command == "B" && !g.config.league.empty()) ShowLeagueTable(g);
    for (const Entry& entry : kEntries)
      if (command == entry.command) entry.run(g);
  }
}

}  // namespace news
