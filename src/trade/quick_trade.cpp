#include "trade/quick_trade.h"

#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "equipment/numbers.h"
#include "store/store.h"
#include "trade/port_deal.h"
#include "trade/port_listing.h"
#include "trade/port_prices.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace trade {
namespace {

using equipment::FormatNumber;

constexpr std::uint8_t kOfferColor = 7;

std::string OfferLine(Side side, const store::ColonyRecord& port, int r, store::Comp s) {
  const std::string tail = FormatNumber(s) + " units of " + CommodityOf(r).name + " at " +
                           doorkit::WordToText(UnitPrice(side, port, r)) + " credits/unit.";
  return (side == Side::kSell ? "You may sell up to " : "You may purchase up to ") + tail;
}

std::string DealLine(Side side, int r, store::Comp q, store::Comp total) {
  const std::string units = FormatNumber(q) + " units of " + CommodityOf(r).name;
  if (side == Side::kSell)
    return "We'll buy " + units + " from you for you " + FormatNumber(total) + " credits.";
  return units + " will cost you " + FormatNumber(total) + " credits.";
}

// Offers commodity r one way. False when the player asked for more than offered, which
// ends the whole pass.
bool Offer(Game& g, Side side, store::ColonyRecord& port, int r) {
  doorkit::Door& door = g.door;
  g.store.LoadCurrentPlayer();
  const store::Comp s = MaxDeal(side, g.store.player, port, r);
  if (s == 0) return true;
  door.WriteLine("");
  door.SetColor(kOfferColor);
  door.WriteLine(OfferLine(side, port, r, s));
  const std::string prompt =
      std::string(side == Side::kSell ? "Sell" : "Buy") + " how many [" + FormatNumber(s) + "] ? ";
  const std::string answer = visit::Ask(door, prompt, kOfferColor);
  door.SetColor(kOfferColor);
  const store::Comp q = answer.empty() ? s : equipment::ParseComp(answer);
  if (q > s) {
    door.WriteLine("");
    visit::Refuse(door, side == Side::kSell ? "You cannot sell that much!" : "You cannot buy that much!");
    return false;
  }
  if (q <= 0) return true;
  const store::Comp total = DealTotal(side, port, r, q);
  door.WriteLine("");
  door.WriteLine(DealLine(side, r, q, total));
  if (visit::AskUpper(door, "Is it a deal (Y/N) ? ", kOfferColor) == "Y")
    MakeDeal(g, side, port, r, q, total);
  return true;
}

bool OfferEach(Game& g, Side side, store::ColonyRecord& port) {
  for (int r = 1; r <= store::kCommodityCount; ++r)
    if (!Offer(g, side, port, r)) return false;
  return true;
}

}  // namespace

void QuickTrade(Game& g, int sector) {
  VisitPort(g, sector, [&g](store::ColonyRecord& port) {
    ShowPortListing(g, port);
    ShowCreditsAndHolds(g);
    if (OfferEach(g, Side::kSell, port)) OfferEach(g, Side::kBuy, port);
  });
}

}  // namespace trade
