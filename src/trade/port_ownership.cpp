#include "trade/port_ownership.h"

#include <string>

#include "doorkit/door.h"
#include "equipment/numbers.h"
#include "equipment/sol_dialogue.h"
#include "store/comp.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace trade {
namespace {

using equipment::FormatNumber;

bool ForSale(const store::ColonyRecord& port) {
  // A stored price below 1 is as good as none: nobody gets paid to take a port.
  return port.askingPrice >= 1 && (port.flags & store::kColonyForSale) != 0;
}

bool IsRace(int owner) { return owner >= store::kFirstRace; }

// The seller is paid at once, playing or not; a race like any player.
void PaySeller(Game& g, const store::ColonyRecord& port, store::Comp price) {
  const int seller = port.owner;
  if (seller < 1 || seller > store::kPlayerCount) return;
  store::PlayerRecord rec;
  g.store.ReadPlayer(seller, rec);
  rec.credits = equipment::AddComp(rec.credits, price);
  g.store.WritePlayer(seller, rec);
}

void Buy(Game& g, store::ColonyRecord& port, store::Comp price) {
  store::Store& s = g.store;
  PaySeller(g, port, price);
  port.owner = s.currentPlayer;
  visit::ShowHeading(g.door, "It's yours!");
  s.LoadCurrentPlayer();
  s.player.credits =
      store::RoundComp(static_cast<long double>(s.player.credits) - static_cast<long double>(price));
  s.SaveCurrentPlayer();
}

}  // namespace

void PortPurchasingInformation(Game& g, store::ColonyRecord& port) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Purchasing information>");
  if (port.owner == g.store.currentPlayer) {
    door.WriteLine("");
    visit::Refuse(door, "You already own this port!");
    return;
  }
  if (!ForSale(port)) {
    visit::ShowHeading(door, "This port is not forsale!");
    door.SetColor(door.config.defaultColor);
    return;
  }
  door.SetColor(3);
  // A race sells at the port's worth at this moment.
  if (IsRace(port.owner)) port.askingPrice = store::ColonyValue(port, g.config.torpedoCost);
  const store::Comp price = port.askingPrice;
  door.WriteLine("");
  door.WriteLine("The current price of this trading establishment is " + FormatNumber(price) +
                 " credits.");
  g.store.LoadCurrentPlayer();
  if (g.store.player.credits < price) {
    visit::Refuse(door, "You don't have enough cash.");
    return;
  }
  if (visit::AskUpper(door, "Wanna buy it (Y/N) ? ", 3) == "Y") Buy(g, port, price);
  door.SetColor(door.config.defaultColor);
}

}  // namespace trade
