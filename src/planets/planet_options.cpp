// Whether the planet trades as a port, and the price at which it can be bought.
#include <string>

#include "doorkit/door.h"
#include "equipment/numbers.h"
#include "planets/planet_menu.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace planets {
namespace {

bool Has(const store::ColonyRecord& colony, std::int16_t bit) { return (colony.flags & bit) != 0; }

void ShowOptionsHelp(doorkit::Door& door, const store::ColonyRecord& colony) {
  visit::ShowHeading(door, "<Help>");
  door.SetColor(15);
  door.WriteLine("");
  door.WriteText("[T] Trading (port operation)..... ");
  door.WriteLine(Has(colony, store::kColonyTrading) ? "ON" : "OFF");
  door.WriteText("[P] Purchasing price............. ");
  door.WriteLine(Has(colony, store::kColonyForSale)
                     ? equipment::FormatNumber(colony.askingPrice) + " credits"
                     : "Disabled");
}

void SetPurchasingPrice(doorkit::Door& door, store::ColonyRecord& colony) {
  const store::Comp q =
      equipment::ParseComp(visit::Ask(door, "Purchasing price (0=Disable) ? ", 2));
  if (q >= 1) {
    colony.flags = static_cast<std::int16_t>(colony.flags | store::kColonyForSale);
    colony.askingPrice = q;
  } else {
    // The old price stays stored for when the owner offers the planet again.
    colony.flags = static_cast<std::int16_t>(colony.flags & ~store::kColonyForSale);
  }
}

// A trading planet shows as a port to everybody, so the sector changes at once.
void ToggleTrading(Game& g, store::ColonyRecord& colony) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  colony.flags = static_cast<std::int16_t>(colony.flags ^ store::kColonyTrading);
  const bool trading = Has(colony, store::kColonyTrading);
  const int sector = store.currentSector;
  door.SetColor(12);
  door.WriteLine(trading ? "Trading is enabled." : "Trading is disabled.");
  store.RefreshSector(sector);
  if (trading) {
    store.SetSectorFlag(sector, store::kFlagPort);
    store.ClearSectorFlag(sector, store::kFlagColony);
  } else {
    store.ClearSectorFlag(sector, store::kFlagPort);
    store.SetSectorFlag(sector, store::kFlagColony);
  }
  store.WriteSector(sector);
  door.SetColor(door.config.defaultColor);
}

}  // namespace

void PlanetaryOptions(Game& g, store::ColonyRecord& colony) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Planetary Options>");
  for (;;) {
    door.SetColor(2);
    door.WriteLine("");
    const std::string answer = visit::AskUpper(door, "Planetary option command (?=Help) ? ", 2);
    if (answer == "Q") return;
    if (answer == "?") {
      ShowOptionsHelp(door, colony);
    } else if (answer == "P") {
      SetPurchasingPrice(door, colony);
    } else if (answer == "T") {
      ToggleTrading(g, colony);
    }
  }
}

}  // namespace planets
