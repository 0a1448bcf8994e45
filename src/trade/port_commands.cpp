#include "trade/port_commands.h"

#include <array>
#include <limits>
#include <string>

#include "doorkit/door.h"
#include "store/store.h"
#include "trade/port_deal.h"
#include "trade/port_listing.h"
#include "trade/port_ownership.h"
#include "trade/port_prices.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace trade {
namespace {

using visit::FormatNumber;

constexpr std::array<const char*, 9> kHelpLines = {
    "[B1] Buy farming         [S1] Sell farming",
    "[B2] Buy metals          [S2] Sell metals",
    "[B3] Buy industrial      [S3] Sell industrial",
    "[B4] Buy energy          [S4] Sell energy",
    "[B5] Buy prod-inc        [S5] Sell prod-inc",
    "",
    "[U]  Port purchasing information",
    "[V]  View port",
    "[Q]  Quit",
};

void ShowHelp(doorkit::Door& door) {
  visit::ShowHeading(door, "<Help>");
  door.SetColor(15);
  door.WriteLine("");
  for (const char* line : kHelpLines) door.WriteLine(line);
}

// As much as the limits allow, without asking.
void DealAll(Game& g, Side side, int sector, int r) {
  const bool selling = side == Side::kSell;
  const std::string name = CommodityOf(r).name;
  visit::ShowHeading(g.door, (selling ? "<Sell " : "<Buy ") + name + ">");
  g.door.SetColor(7);
  g.door.WriteLine("");
  const Deal deal = MakeDeal(g, side, sector, r, std::numeric_limits<store::Comp>::max());
  g.door.WriteLine((selling ? "You sold " : "You bought ") + FormatNumber(deal.units) + " units of " +
                   name + " for " + FormatNumber(deal.total) + " credits.");
}

// "S3" or "B1": the side and the commodity; false for anything else ("S6", "B", "S12").
bool ParseDealCommand(const std::string& command, Side& side, int& r) {
  if (command.size() != 2 || command[1] < '1' || command[1] > '5') return false;
  if (command[0] != 'S' && command[0] != 'B') return false;
  side = command[0] == 'S' ? Side::kSell : Side::kBuy;
  r = command[1] - '0';
  return true;
}

void RunCommand(Game& g, int sector, const std::string& command) {
  Side side = Side::kSell;
  int r = 0;
  if (command == "?") {
    ShowHelp(g.door);
  } else if (ParseDealCommand(command, side, r)) {
    DealAll(g, side, sector, r);
  } else if (command == "U") {
    PortPurchasingInformation(g, sector);
  } else if (command == "V") {
    visit::ShowHeading(g.door, "<View Port>");
    ShowPortListing(g, ReadPort(g, sector));
  }
}

}  // namespace

void SellAllCommodity(Game& g, int sector, int r) { DealAll(g, Side::kSell, sector, r); }

void BuyAllCommodity(Game& g, int sector, int r) { DealAll(g, Side::kBuy, sector, r); }

void PortCommandMenu(Game& g, int sector) {
  ShowPortListing(g, ReadPort(g, sector));
  ShowCreditsAndHolds(g);
  for (;;) {
    g.door.SetColor(2);
    g.door.WriteLine("");
    const std::string command = visit::AskUpper(g.door, "Port command (?=Help) ? ", 2);
    if (command == "Q") break;
    RunCommand(g, sector, command);
  }
}

}  // namespace trade
