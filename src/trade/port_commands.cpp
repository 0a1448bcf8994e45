/*
 * Trades at a port by typed commands, moving the largest amount possible without asking for a
 * quantity. PortCommandMenu shows the port once, then offers each upper-cased entry first to the
 * deal table and then to the command table, whose result decides whether the loop goes on. Deal
 * entries and the two exported functions end in DealAll, which leaves the limits and the storing
 * to MakeDeal and prints what was granted.
 */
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
#include "visit/command_table.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace trade {
namespace {

using visit::FormatNumber;

// As much as the limits allow, without asking.
void DealAll(visit::Game& g, Side side, int sector, int r) {
  const bool selling = side == Side::kSell;
  const std::string name = CommodityOf(r).name;
  visit::ShowHeading(g.door, (selling ? "<Sell " : "<Buy ") + name + ">");
  g.door.SetColor(7);
  g.door.WriteLine("");
  // The largest Comp value sets no limit of its own, and MakeDeal cuts it down. Ten farming aboard
  // at 7 credits sell as 10 units for 70; with nothing to trade, units is 0 and the line is still
  // printed.
  const Deal deal = MakeDeal(g, side, sector, r, std::numeric_limits<store::Comp>::max());
  g.door.WriteLine((selling ? "You sold " : "You bought ") + FormatNumber(deal.units) + " units of " +
                   name + " for " + FormatNumber(deal.total) + " credits.");
}

// Fixes side and commodity at compile time, giving each table entry a function that takes just the
// game and the sector.
template <Side side, int r>
void DealAllOf(visit::Game& g, int sector) {
  DealAll(g, side, sector, r);
}

void ViewPort(visit::Game& g, int sector) {
  visit::ShowHeading(g.door, "<View Port>");
  ShowPortListing(g, ReadPort(g, sector));
}

// One help line shows a commodity's buying and selling.
constexpr std::array<visit::MenuCommand<visit::Game&, int>, 10> kDeals = {{
    {"B1", "[B1] Buy farming         [S1] Sell farming", DealAllOf<Side::kBuy, 1>},
    {"S1", "", DealAllOf<Side::kSell, 1>},
    {"B2", "[B2] Buy metals          [S2] Sell metals", DealAllOf<Side::kBuy, 2>},
    {"S2", "", DealAllOf<Side::kSell, 2>},
    {"B3", "[B3] Buy industrial      [S3] Sell industrial", DealAllOf<Side::kBuy, 3>},
    {"S3", "", DealAllOf<Side::kSell, 3>},
    {"B4", "[B4] Buy energy          [S4] Sell energy", DealAllOf<Side::kBuy, 4>},
    {"S4", "", DealAllOf<Side::kSell, 4>},
    {"B5", "[B5] Buy prod-inc        [S5] Sell prod-inc", DealAllOf<Side::kBuy, 5>},
    {"S5", "", DealAllOf<Side::kSell, 5>},
}};

constexpr std::array<visit::MenuCommand<visit::Game&, int>, 3> kCommands = {{
    {"U", "[U]  Port purchasing information", PortPurchasingInformation},
    {"V", "[V]  View port", ViewPort},
    {"Q", "[Q]  Quit", nullptr, true},
}};

void ShowHelp(visit::Game& g, int sector) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Help>");
  door.SetColor(15);
  door.WriteLine("");
  visit::WriteLines(door, visit::HelpLines(kDeals, g, sector));
  door.WriteLine("");
  visit::WriteLines(door, visit::HelpLines(kCommands, g, sector));
}

}  // namespace

void SellAllCommodity(visit::Game& g, int sector, int r) { DealAll(g, Side::kSell, sector, r); }

void BuyAllCommodity(visit::Game& g, int sector, int r) { DealAll(g, Side::kBuy, sector, r); }

void PortCommandMenu(visit::Game& g, int sector) {
  ShowPortListing(g, ReadPort(g, sector));
  ShowCreditsAndHolds(g);
  for (;;) {
    g.door.SetColor(2);
    g.door.WriteLine("");
    const std::string command = visit::AskUpper(g.door, "Port command (?=Help) ? ", 2);
    if (command == "?") ShowHelp(g, sector);
    // The result is ignored because no deal ends the menu. Deals, ? and unknown entries then find
    // no match in kCommands, which counts as going on; only Q gives false.
    visit::RunCommand(kDeals, command, g, sector);
    if (!visit::RunCommand(kCommands, command, g, sector)) break;
  }
}

}  // namespace trade
