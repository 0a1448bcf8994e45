#include "trade/port_ownership.h"

#include <string>

#include "doorkit/door.h"
#include "store/comp.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace trade {
namespace {

using visit::FormatNumber;

bool ForSale(const store::ColonyRecord& port) {
  // A stored price below 1 is as good as none: nobody gets paid to take a port.
  return port.askingPrice >= 1 && (port.flags & store::kColonyForSale) != 0;
}

bool IsRace(int owner) { return owner >= store::kFirstRace; }

// The seller is paid at once, playing or not; a race like any player.
void PaySeller(visit::Game& g, int seller, store::Comp price) {
  if (seller < 1 || seller > store::kPlayerCount) return;
  g.store.UpdatePlayer(seller, [&](store::PlayerRecord& rec) {
    rec.credits = visit::AddComp(rec.credits, price);
  });
}

// A race sells at the port's worth at this moment.
store::Comp PriceOf(visit::Game& g, const store::ColonyRecord& port) {
  return IsRace(port.owner) ? store::ColonyValue(port, g.config.torpedoCost) : port.askingPrice;
}

// The port changes hands only if it is still offered to the caller at the price he
// accepted and he still has the money.
void Buy(visit::Game& g, int sector, int seller, store::Comp price) {
  store::Store& s = g.store;
  const char* refusal = nullptr;
  // The buyer's payment, the port's new owner and the seller's pay are one unit.
  s.Unit([&] {
  const bool sold = s.UpdateColony(sector, [&](store::ColonyRecord& port) {
    if (port.owner != seller || !ForSale(port) || PriceOf(g, port) != price) {
      refusal = "The port's owner or price has just changed.";
      return false;
    }
    bool paid = false;
    s.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
      if (player.credits < price) return false;
      player.credits = store::RoundComp(static_cast<long double>(player.credits) -
                                        static_cast<long double>(price));
      paid = true;
      return true;
    });
    if (!paid) {
      refusal = "You don't have enough cash.";
      return false;
    }
    if (IsRace(seller)) port.askingPrice = price;
    port.owner = s.currentPlayer;
    return true;
  });
  if (sold) PaySeller(g, seller, price);
  });
  if (refusal != nullptr) {
    visit::Refuse(g.door, refusal);
    return;
  }
  visit::ShowHeading(g.door, "It's yours!");
}

}  // namespace

void PortPurchasingInformation(visit::Game& g, int sector) {
  doorkit::Door& door = g.door;
  store::ColonyRecord port;
  g.store.ReadColony(sector, port);
  visit::ShowHeading(door, "<Purchasing information>");
  if (port.owner == g.store.currentPlayer) {
    door.WriteLine("");
    visit::Refuse(door, "You already own this port!");
    return;
  }
  if (!ForSale(port)) {
    visit::ShowHeading(door, "This port is not forsale!");
    door.SetColor(door.DefaultColor());
    return;
  }
  door.SetColor(3);
  const store::Comp price = PriceOf(g, port);
  door.WriteLine("");
  door.WriteLine("The current price of this trading establishment is " + FormatNumber(price) +
                 " credits.");
  g.store.LoadCurrentPlayer();
  if (g.store.player.credits < price) {
    visit::Refuse(door, "You don't have enough cash.");
    return;
  }
  if (visit::AskUpper(door, "Wanna buy it (Y/N) ? ", 3) == "Y") Buy(g, sector, port.owner, price);
  door.SetColor(door.DefaultColor());
}

}  // namespace trade
