// Whether the planet trades as a port, and the price at which it can be bought.
#include <string>

#include "doorkit/door.h"
#include "planets/colony_change.h"
#include "planets/planet_menu.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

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
  // The stored price outlives a switched-off sale, so the flag decides what is shown and not a
  // price of 0.
  door.WriteLine(Has(colony, store::kColonyForSale)
                     ? visit::FormatNumber(colony.askingPrice) + " credits"
                     : "Disabled");
}

// The player is asked before the colony is touched, so the change itself does not wait for input.
// A price of 1 or more sets the sale flag and the price together; 0 or a negative number clears
// only the flag.
void SetPurchasingPrice(visit::Game& g, int sector) {
  const store::Comp q =
      visit::ParseComp(visit::Ask(g.door, "Purchasing price (0=Disable) ? ", 2));
  ChangeColony(g, sector, [q](store::ColonyRecord& colony) {
    if (q >= 1) {
      colony.flags = static_cast<std::int16_t>(colony.flags | store::kColonyForSale);
      colony.askingPrice = q;
    } else {
      // The old price stays stored for when the owner offers the planet again.
      colony.flags = static_cast<std::int16_t>(colony.flags & ~store::kColonyForSale);
    }
    return true;
  });
}

// A trading planet shows as a port to everybody, so the sector changes at once.
void ToggleTrading(visit::Game& g, int sector) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  bool trading = false;
  if (!ChangeColony(g, sector, [&](store::ColonyRecord& colony) {
        // Only the trading bit flips. Flags 5 (trading, price on) become 4, and the next call
        // makes them 5 again.
        colony.flags = static_cast<std::int16_t>(colony.flags ^ store::kColonyTrading);
        // Read after the flip, so the message and the sector record below both follow the new
        // state.
        trading = Has(colony, store::kColonyTrading);
        return true;
      }))
    return;
  door.SetColor(12);
  door.WriteLine(trading ? "Trading is enabled." : "Trading is disabled.");
  constexpr std::int16_t kColonyBit = store::FlagBit(store::kFlagColony);
  constexpr std::int16_t kPortBit = store::FlagBit(store::kFlagPort);
  // Runs only once the colony has changed, which keeps the sector's kind in step with the trading
  // flag. Both bits are cleared before one is set, so the sector never counts as port and colony
  // at once; its other content bits stay.
  store.UpdateSector(sector, [trading](store::SectorRecord& rec) {
    rec.contents = static_cast<std::int16_t>((rec.contents & ~(kColonyBit | kPortBit)) |
                                             (trading ? kPortBit : kColonyBit));
  });
  door.SetColor(door.DefaultColor());
}

}  // namespace

void PlanetaryOptions(visit::Game& g, int sector) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Planetary Options>");
  for (;;) {
    door.SetColor(2);
    door.WriteLine("");
    const std::string answer = visit::AskUpper(door, "Planetary option command (?=Help) ? ", 2);
    if (answer == "Q") return;
    if (answer == "?") {
      // The colony is read again for each help request, so changes made earlier in this loop show
      // up.
      ShowOptionsHelp(door, ReadColony(g, sector));
    } else if (answer == "P") {
      SetPurchasingPrice(g, sector);
    } else if (answer == "T") {
      ToggleTrading(g, sector);
    }
  }
}

}  // namespace planets
