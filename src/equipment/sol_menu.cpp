// SOL's menu: the store, goods, the Trader's Guild and the player's account.
#include "equipment/sol_menu.h"

#include <array>
#include <string>

#include "doorkit/door.h"
#include "equipment/sol_store.h"
#include "store/store.h"
#include "trade/quick_trade.h"
#include "trade/traders_guild.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace equipment {
using visit::FormatNumber;
using visit::ShowMenuHelp;
namespace {

constexpr std::array<const char*, 7> kHelp = {
    "[A] Pay off your sol account", "[C] Commodities trading", "[G] Get some money",
    "[P] Colony configuration",     "[Q] Leave Sol",           "[S] Ship Configuration",
    "[T] Traders guild"};

}  // namespace

void SolMenu(Game& g) {
  doorkit::Door& door = g.door;
  for (;;) {
    g.store.LoadCurrentPlayer();
    door.SetColor(3);
    door.WriteLine("");
    if (g.store.player.solDebt > 0) {
      door.SetColor(12);
      door.WriteLine("You owe SOL " + FormatNumber(g.store.player.solDebt) +
                     " credits for SOS ship towing.");
    }
    const std::string answer = visit::AskUpper(door, "Sol command (?=Help) ? ", 3);
    if (answer == "Q") return;
    if (answer == "?") ShowMenuHelp(door, kHelp);
    if (answer == "A") PayAccount(g);
    if (answer == "S") ShipConfigurationMenu(g);
    if (answer == "P") ColonyConfigurationMenu(g);
    if (answer == "T") trade::TradersGuild(g);
    if (answer == "C") trade::QuickTrade(g, 1);
    if (answer == "G") GetMoney(g);
  }
}

}  // namespace equipment
