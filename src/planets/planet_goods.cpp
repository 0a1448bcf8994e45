// Goods between the ship's holds and the planet, and factories built from prod-inc.
#include <algorithm>
#include <string>

#include "doorkit/door.h"
#include "equipment/numbers.h"
#include "equipment/ship_stats.h"
#include "planets/planet_figures.h"
#include "planets/planet_menu.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace planets {
namespace {

using equipment::FormatNumber;
using store::Comp;

}  // namespace

void TakeGoods(Game& g, store::ColonyRecord& colony, int r) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  const std::string name(CommodityName(r));
  Comp& stock = colony.stock[static_cast<std::size_t>(r - 1)];
  visit::ShowHeading(door, "<Take " + name + ">");
  door.SetColor(7);
  door.WriteLine("");
  store.LoadCurrentPlayer();
  const Comp most = std::min(stock, equipment::EmptyHolds(store.player));
  const std::string answer =
      visit::Ask(door, "Take how much " + name + " [" + FormatNumber(most) + "] ? ", 7);
  const Comp q = answer.empty() ? most : equipment::ParseComp(answer);
  if (q < 1) {
    visit::Refuse(door, "<Abort>");
  } else if (q > most) {
    visit::Refuse(door, "There isn't that much available!");
  } else {
    store.LoadCurrentPlayer();
    equipment::LoadCargo(store.player, q, r);
    stock -= q;
    store.SaveCurrentPlayer();
  }
}

void TransferCargo(Game& g, store::ColonyRecord& colony) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Transfer Cargo>");
  door.SetColor(7);
  door.WriteLine("");
  const std::string answer = visit::AskUpper(door, "Transfer your cargo to the planet (Y/N) ? ", 7);
  door.SetColor(7);
  if (answer != "Y") return;
  store.LoadCurrentPlayer();
  // Every hold gives up its cargo, damaged or not.
  for (store::DeviceSlot& slot : store.player.devices) {
    for (int j = 1; j <= 6; ++j) {
      const int code = equipment::FunctionCode(slot, j);
      if (code < equipment::kCodeFirstCargo || code > equipment::kCodeLastCargo) continue;
      Comp& cargo = slot.values[static_cast<std::size_t>(j - 1)];
      Comp& stock = colony.stock[static_cast<std::size_t>(code - equipment::kCodeFirstCargo)];
      stock = AddComps(stock, cargo);
      cargo = 0;
    }
  }
  store.SaveCurrentPlayer();
}

void BuildFactories(Game& g, store::ColonyRecord& colony) {
  doorkit::Door& door = g.door;
  Comp& prodInc = colony.stock[4];
  visit::ShowHeading(door, "<Build Factories>");
  door.SetColor(2);
  door.WriteLine("");
  const Comp most = store::FloorDiv(static_cast<long double>(prodInc), kProdIncPerFactory);
  door.WriteLine("You can build up to " + FormatNumber(most) + " factories using " +
                 FormatNumber(kProdIncPerFactory) + " Prod-Inc units/factory.");
  if (most <= 0) return;
  const Comp q = equipment::ParseComp(visit::Ask(door, "Build how many ? ", 2));
  if (q < 1 || q > most) {
    visit::Refuse(door, "<Invalid>");
    return;
  }
  prodInc -= q * kProdIncPerFactory;
  colony.factories = AddComps(colony.factories, q);
  door.SetColor(door.config.defaultColor);
  door.WriteLine("Done.");
}

}  // namespace planets
