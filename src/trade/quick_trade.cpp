/*
 * Walks the player through a port by question and answer. QuickTrade shows the listing, then goes
 * through the commodities once for selling and once for buying, so that sales free holds and bring
 * in credits before buying starts. Offer reads player and port afresh every time, because a deal
 * changes the limits of the next. It quotes from that copy, but MakeDeal settles on the records as
 * they then are and may move less.
 */
#include "trade/quick_trade.h"

#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/store.h"
#include "trade/port_deal.h"
#include "trade/port_listing.h"
#include "trade/port_prices.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace trade {
namespace {

using visit::FormatNumber;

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

// Another node traded here or changed the ship while the caller agreed.
void ShowShortDeal(doorkit::Door& door, Side side, const Deal& deal) {
  const bool selling = side == Side::kSell;
  if (deal.units == 0) {
    visit::Refuse(door, selling ? "Nothing could be sold after all." : "Nothing could be bought after all.");
    return;
  }
  visit::Refuse(door, "Only " + FormatNumber(deal.units) + (selling ? " units could be sold, for " : " units could be bought, for ") +
                          FormatNumber(deal.total) + " credits.");
}

// Offers commodity r one way, from the port as it is now. False when the player asked
// for more than offered, which ends the whole pass.
bool Offer(visit::Game& g, Side side, int sector, int r) {
  doorkit::Door& door = g.door;
  g.store.LoadCurrentPlayer();
  const store::ColonyRecord port = ReadPort(g, sector);
  const store::Comp s = MaxDeal(side, g.store.player, port, r);
  // Nothing to trade this way: the commodity is skipped without a word and the pass goes on.
  if (s == 0) return true;
  door.WriteLine("");
  door.SetColor(kOfferColor);
  door.WriteLine(OfferLine(side, port, r, s));
  const std::string prompt =
      std::string(side == Side::kSell ? "Sell" : "Buy") + " how many [" + FormatNumber(s) + "] ? ";
  const std::string answer = visit::Ask(door, prompt, kOfferColor);
  door.SetColor(kOfferColor);
  // A bare Enter means the full offer; text that is no number comes out as 0 and so declines
  // below.
  const store::Comp q = answer.empty() ? s : visit::ParseComp(answer);
  if (q > s) {
    door.WriteLine("");
    visit::Refuse(door, side == Side::kSell ? "You cannot sell that much!" : "You cannot buy that much!");
    return false;
  }
  if (q <= 0) return true;
  const store::Comp total = DealTotal(side, port, r, q);
  door.WriteLine("");
  door.WriteLine(DealLine(side, r, q, total));
  // Anything but a Y drops this deal only; true keeps the pass going.
  if (visit::AskUpper(door, "Is it a deal (Y/N) ? ", kOfferColor) != "Y") return true;
  const Deal deal = MakeDeal(g, side, sector, r, q);
  // MakeDeal caps the units at q, so a different figure can only be a smaller one, down to 0.
  if (deal.units < q) ShowShortDeal(door, side, deal);
  return true;
}

bool OfferEach(visit::Game& g, Side side, int sector) {
  for (int r = 1; r <= store::kCommodityCount; ++r)
    if (!Offer(g, side, sector, r)) return false;
  return true;
}

}  // namespace

void QuickTrade(visit::Game& g, int sector) {
  ShowPortListing(g, ReadPort(g, sector));
  ShowCreditsAndHolds(g);
  // A false from the selling round means the player asked for too much, and no purchases are
  // offered then.
  if (OfferEach(g, Side::kSell, sector)) OfferEach(g, Side::kBuy, sector);
}

}  // namespace trade
