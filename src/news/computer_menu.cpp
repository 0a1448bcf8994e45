// The ship's computer: the read-only reports, the rankings, the news, the probe log, the
// node list and the message area.
#include "news/computer_menu.h"

#include <array>

#include "doorkit/door.h"
#include "news/computer_menu_links.h"
#include "news/league_exchange.h"
#include "news/news_log.h"
#include "news/rankings.h"
#include "news/reports.h"
#include "visit/command_table.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace news {
namespace {

void DisplayNews(visit::Game& g) {
  visit::ShowHeading(g.door, "<Display News>");
  g.door.SetColor(g.door.DefaultColor());
  g.door.WriteLine("");
  ShowNews(g);
}

// Also the condition on the B row of kCommands: without a league that row is neither listed in the
// help nor run.
bool InLeague(visit::Game& g) { return !g.config.league.empty(); }

// A board in a league has one command more.
void LeagueTable(visit::Game& g) {
  if (InLeague(g)) ShowLeagueTable(g);
}

// Declared ahead because kCommands points to it while its body reads kCommands.
void ShowHelp(visit::Game& g);

// The help screen lists the rows in this order and leaves out the ? row, whose text is empty. The
// true on Q marks the row that ends the menu, so it needs no function. A row added here does not
// compile until the count of 13 is raised with it.
constexpr std::array<visit::MenuCommand<visit::Game&>, 13> kCommands = {{
    {"C", "[C] Complete Port Report", CompletePortReport},
    {"D", "[D] Drone report", DroneReport},
    {"E", "[E] Enter message", links::EnterMessage},
    {"I", "[I] Colony inventory report", InventoryReport},
    {"L", "[L] Generate Rankings", RankPlayers},
    {"M", "[M] MultiNode user report", links::NodeReport},
    {"N", "[N] Display Galactic Newspaper", DisplayNews},
    {"P", "[P] Show probe log", links::ShowProbeLog},
    {"R", "[R] Read Messages", links::ReadMessages},
    {"T", "[T] Colony trading report", TradeReport},
    {"B", "[B] League table of the boards", LeagueTable, false, InLeague},
    {"Q", "[Q] Quit", nullptr, true},
    {"?", "", ShowHelp},
}};

void ShowHelp(visit::Game& g) { visit::ShowHelpScreen(g.door, visit::HelpLines(kCommands, g)); }

}  // namespace

void ComputerMenu(visit::Game& g) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Computer>");
  for (;;) {
    door.SetColor(3);
    door.WriteLine("");
    const std::string command = visit::AskUpper(door, "Computer command (?=Help) ? ", 3);
    // False means the caller chose to quit. Unknown or empty input does not return false, so it
    // only brings the prompt back.
    if (!visit::RunCommand(kCommands, command, g)) return;
  }
}

}  // namespace news
