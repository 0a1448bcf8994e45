/*
 * Runs the guild's menu from one command table, which supplies both the help lines and the action
 * for each answer. The port report walks the whole sector range and adds up, per player number,
 * the ports owned and what they have to spare. All totals are complete before the first player's
 * line is written. Nothing is kept between reports, so each one counts afresh.
 */
#include "trade/traders_guild.h"

#include <array>
#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/comp.h"
#include "store/store.h"
#include "trade/port_prices.h"
#include "visit/command_table.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"
#include "visit/sector_batch.h"

namespace trade {
namespace {

// One owner's totals. A surplus below zero means the ports together lack that commodity.
struct Holdings {
  int ports = 0;
  std::array<store::Comp, store::kCommodityCount> surplus{};
};
using OwnerTable = std::array<Holdings, store::kPlayerCount + 1>;

OwnerTable CountPorts(store::Store& s) {
  OwnerTable owners{};
  // Polls the changes once (what refreshing sector 1 first would do), then holds them.
  const visit::SectorBatch batch(s);
  for (int n = 1; n <= store::kSectorCount; ++n) {
    s.RefreshSector(n);
    if (!s.SectorHas(n, store::kFlagPort)) continue;
    store::ColonyRecord port;
    s.ReadColony(n, port);
    // Owners outside the player range are skipped, which also keeps the index below inside the
    // table.
    if (port.owner < 1 || port.owner > store::kPlayerCount) continue;
    Holdings& h = owners[static_cast<std::size_t>(port.owner)];
    ++h.ports;
    for (int r = 1; r <= store::kCommodityCount; ++r) {
      store::Comp& sum = h.surplus[static_cast<std::size_t>(r - 1)];
      // PortNeed is positive for a shortage, so it is subtracted: 500 in stock with 1000 wanted
      // adds -500. One port's shortage thus offsets another's surplus.
      sum = store::RoundComp(static_cast<long double>(sum) -
                             static_cast<long double>(PortNeed(port, r)));
    }
  }
  return owners;
}

}  // namespace

void ShowPortOwnership(visit::Game& g) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Port Ownership>");
  door.WriteLine("");
  door.SetColor(2);
  door.WriteLine("Player                Ports  Farming  Metals   Indstry  Energy   ProdInc");
  door.WriteLine("--------------------  -----  -------  -------  -------  -------  -------");
  const OwnerTable owners = CountPorts(g.store);
  door.SetColor(15);
  for (int n = 1; n <= store::kPlayerCount; ++n) {
    const Holdings& h = owners[static_cast<std::size_t>(n)];
    if (h.ports == 0) continue;
    // The widths, 20, 5 and 7 with two spaces between, match the heading above.
    std::string line = doorkit::FillRight(g.store.PlayerName(n), 20) + "  " +
                       doorkit::RightAligned(std::to_string(h.ports), 5) + "  ";
    for (store::Comp sum : h.surplus) line += visit::RightAligned(sum, 7) + "  ";
    door.WriteLine(line);
  }
}

namespace {

constexpr std::array<visit::MenuCommand<visit::Game&>, 2> kCommands = {{
    {"P", "[P] Port ownership", ShowPortOwnership},
    {"Q", "[Q] Quit", nullptr, true},
}};

}  // namespace

void TradersGuild(visit::Game& g) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Traders Guild>");
  for (;;) {
    door.SetColor(2);
    door.WriteLine("");
    const std::string answer = visit::AskUpper(door, "Trader's Guild command (?=Help) ? ", 2);
    if (answer == "?") {
      visit::ShowHelpScreen(door, visit::HelpLines(kCommands, g));
      door.SetColor(door.DefaultColor());
    }
    // "?" and unknown answers are not in the table; RunCommand returns true for them and the
    // question is asked again.
    if (!visit::RunCommand(kCommands, answer, g)) return;
  }
}

}  // namespace trade
