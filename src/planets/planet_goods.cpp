// Goods between the ship's holds and the planet, and factories built from prod-inc.
#include <algorithm>
#include <string>

#include "doorkit/door.h"
#include "planets/colony_change.h"
#include "planets/planet_figures.h"
#include "planets/planet_menu.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"
#include "visit/ship_stats.h"

namespace planets {
namespace {

using visit::FormatNumber;
using store::Comp;

}  // namespace

// Offers the smaller of stock and empty holds, then works the amount out again inside the update,
// since both can shrink while the prompt waits.
void TakeGoods(visit::Game& g, int sector, int r) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  const std::string name(CommodityName(r));
  const auto i = static_cast<std::size_t>(r - 1);
  visit::ShowHeading(door, "<Take " + name + ">");
  door.SetColor(7);
  door.WriteLine("");
  store.LoadCurrentPlayer();
  // With 2500 in stock and 75 empty holds the offer is 75; with 10 in stock it is 10.
  const Comp most = std::min(ReadColony(g, sector).stock[i], visit::EmptyHolds(store.player));
  const std::string answer =
      visit::Ask(door, "Take how much " + name + " [" + FormatNumber(most) + "] ? ", 7);
  // Enter alone accepts the offer. If that is 0 it ends in the abort below, as negative numbers
  // and plain text do.
  const Comp q = answer.empty() ? most : visit::ParseComp(answer);
  if (q < 1) {
    visit::Refuse(door, "<Abort>");
    return;
  }
  if (q > most) {
    visit::Refuse(door, "There isn't that much available!");
    return;
  }
  Comp taken = 0;
  ChangeColonyAndShip(g, sector, [&](store::ColonyRecord& colony, store::PlayerRecord& player) {
    // If the stock fell to 20 after 75 were asked for, 20 are taken. The lower bound of 0 keeps a
    // negative figure from reversing the transfer.
    taken = std::max<Comp>(0, std::min({q, colony.stock[i], visit::EmptyHolds(player)}));
    if (taken == 0) return false;
    visit::LoadCargo(player, taken, r);
    colony.stock[i] -= taken;
    return true;
  });
  if (taken < q) visit::Refuse(door, "Only " + FormatNumber(taken) + " could be taken aboard.");
}

void TransferCargo(visit::Game& g, int sector) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Transfer Cargo>");
  door.SetColor(7);
  door.WriteLine("");
  const std::string answer = visit::AskUpper(door, "Transfer your cargo to the planet (Y/N) ? ", 7);
  door.SetColor(7);
  if (answer != "Y") return;
  // The amounts come from the ship inside the update, so nothing read before the prompt is used.
  ChangeColonyAndShip(g, sector, [](store::ColonyRecord& colony, store::PlayerRecord& player) {
    // Every hold gives up its cargo, damaged or not.
    for (store::DeviceSlot& slot : player.devices) {
      // A slot has six functions, and function j keeps its number in values[j - 1]; the code tells
      // whether that number is cargo.
      for (int j = 1; j <= 6; ++j) {
        const int code = visit::FunctionCode(slot, j);
        if (code < visit::kCodeFirstCargo || code > visit::kCodeLastCargo) continue;
        Comp& cargo = slot.values[static_cast<std::size_t>(j - 1)];
        // Cargo codes run in commodity order, so the first one goes to stock[0], farming.
        Comp& stock = colony.stock[static_cast<std::size_t>(code - visit::kCodeFirstCargo)];
        stock = AddComps(stock, cargo);
        cargo = 0;
      }
    }
    return true;
  });
}

void BuildFactories(visit::Game& g, int sector) {
  doorkit::Door& door = g.door;
  // The offer and the later check share this rounding down: 250 prod-inc give 2 factories, with 50
  // left over.
  auto most = [](const store::ColonyRecord& colony) {
    return store::FloorDiv(static_cast<long double>(colony.stock[4]), kProdIncPerFactory);
  };
  visit::ShowHeading(door, "<Build Factories>");
  door.SetColor(2);
  door.WriteLine("");
  const Comp offered = most(ReadColony(g, sector));
  door.WriteLine("You can build up to " + FormatNumber(offered) + " factories using " +
                 FormatNumber(kProdIncPerFactory) + " Prod-Inc units/factory.");
  // With less than 100 prod-inc there is nothing to ask, so the prompt is skipped.
  if (offered <= 0) return;
  const Comp q = visit::ParseComp(visit::Ask(door, "Build how many ? ", 2));
  if (q < 1 || q > offered) {
    visit::Refuse(door, "<Invalid>");
    return;
  }
  // The prod-inc may have been taken or sold meanwhile.
  bool enough = true;
  const bool built = ChangeColony(g, sector, [&](store::ColonyRecord& colony) {
    enough = q <= most(colony);
    if (!enough) return false;
    // `q` is at most the stock divided by 100 and rounded down, so this can't take the stock below
    // 0.
    colony.stock[4] -= q * kProdIncPerFactory;
    colony.factories = AddComps(colony.factories, q);
    return true;
  });
  if (!enough) visit::Refuse(door, "<Invalid>");
  // Either <Invalid> was just shown or ChangeColony has told the player that the planet is lost,
  // so no further message is due.
  if (!built) return;
  door.SetColor(door.DefaultColor());
  door.WriteLine("Done.");
}

}  // namespace planets
