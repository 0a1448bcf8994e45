// SOL's menu: the store, goods, the Trader's Guild and the player's account.
#include "equipment/sol_menu.h"

#include <array>
#include <string>

#include "doorkit/door.h"
#include "equipment/sol_store.h"
#include "store/store.h"
#include "trade/quick_trade.h"
#include "trade/traders_guild.h"
#include "visit/command_table.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace equipment {
using visit::FormatNumber;
namespace {

// Runs SOL's command loop from a table that pairs each key with its help line and handler. Every
// round reloads the player, shows any towing debt and passes the answer to RunCommand, whose false
// result ends the menu. The help screen is built from the same table; since the table names
// ShowHelp and ShowHelp reads the table, the function is declared ahead of both.
void ShowHelp(visit::Game& g);

// The 8 has to grow with the rows. "Q" has no handler, only the closing true, and "?" has an empty
// help line, so it does not show up on the help screen.
constexpr std::array<visit::MenuCommand<visit::Game&>, 8> kCommands = {{
    {"A", "[A] Pay off your sol account", PayAccount},
    {"C", "[C] Commodities trading", [](visit::Game& g) { trade::QuickTrade(g, 1); }},
    {"G", "[G] Get some money", GetMoney},
    {"P", "[P] Colony configuration", ColonyConfigurationMenu},
    {"Q", "[Q] Leave Sol", nullptr, true},
    {"S", "[S] Ship Configuration", ShipConfigurationMenu},
    {"T", "[T] Traders guild", trade::TradersGuild},
    {"?", "", ShowHelp},
}};

void ShowHelp(visit::Game& g) { visit::ShowHelpScreen(g.door, visit::HelpLines(kCommands, g)); }

}  // namespace

void SolMenu(visit::Game& g) {
  doorkit::Door& door = g.door;
  for (;;) {
    // Loading in every round makes a payment visible at once: after 30000 paid on 50000, the next
    // round shows 20000.
    g.store.LoadCurrentPlayer();
    door.SetColor(3);
    door.WriteLine("");
    if (g.store.player.solDebt > 0) {
      door.SetColor(12);
      door.WriteLine("You owe SOL " + FormatNumber(g.store.player.solDebt) +
                     " credits for SOS ship towing.");
    }
    const std::string answer = visit::AskUpper(door, "Sol command (?=Help) ? ", 3);
    if (!visit::RunCommand(kCommands, answer, g)) return;
  }
}

}  // namespace equipment
