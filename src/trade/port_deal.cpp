/*
 * Prices a deal by its side and carries it out on the stored records. MaxDeal, UnitPrice and
 * DealTotal only read the records they are given, so they also serve for a quote; MakeDeal works
 * the figures out again inside its updates, because a quote may be stale by then. The player's
 * half is settled first and fixes the units and total that the port's half then mirrors.
 */
#include "trade/port_deal.h"

#include <algorithm>

#include "store/store.h"
#include "trade/port_prices.h"
#include "visit/game.h"
#include "visit/ship_stats.h"

namespace trade {
namespace {

store::Comp Plus(store::Comp a, store::Comp b) {
  return store::RoundComp(static_cast<long double>(a) + static_cast<long double>(b));
}

store::Comp Minus(store::Comp a, store::Comp b) {
  return store::RoundComp(static_cast<long double>(a) - static_cast<long double>(b));
}

bool HasShip(const store::PlayerRecord& player) { return (player.shipFlags & 1) != 0; }

}  // namespace

store::Comp MaxDeal(Side side, const store::PlayerRecord& player, const store::ColonyRecord& port,
                    int r) {
  return side == Side::kSell ? MaxSellable(player, port, r) : MaxBuyable(player, port, r);
}

std::uint8_t UnitPrice(Side side, const store::ColonyRecord& port, int r) {
  // Commodities count from 1 and the price arrays from 0; at() throws if r lies outside them.
  const auto i = static_cast<std::size_t>(r - 1);
  return side == Side::kSell ? port.priceHigh.at(i) : port.priceLow.at(i);
}

store::Comp DealTotal(Side side, const store::ColonyRecord& port, int r, store::Comp q) {
  return store::RoundComp(static_cast<long double>(UnitPrice(side, port, r)) *
                          static_cast<long double>(q));
}

Deal MakeDeal(visit::Game& g, Side side, int sector, int r, store::Comp q) {
  store::Store& s = g.store;
  Deal deal;
  s.UpdateColony(sector, [&](store::ColonyRecord& port) {
    s.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
      if (!HasShip(player)) return false;
      deal.units = std::min(q, MaxDeal(side, player, port, r));
      if (deal.units <= 0) return false;
      deal.total = DealTotal(side, port, r, deal.units);
      if (side == Side::kSell) {
        visit::UnloadCargo(player, deal.units, r);
        player.credits = Plus(player.credits, deal.total);
      } else {
        visit::LoadCargo(player, deal.units, r);
        // May go below zero: 70 credits at 15 each allow 70 / 15 = 4.67, rounded to 5 units, which
        // cost 75 and leave -5.
        player.credits = Minus(player.credits, deal.total);
      }
      return true;
    });
    // Also catches a negative q, which min() lets through: -3 would otherwise come back as the
    // units moved, so the result is cleared to zeros.
    if (deal.units <= 0) {
      deal = {};
      return false;
    }
    store::Comp& stock = port.stock.at(static_cast<std::size_t>(r - 1));
    if (side == Side::kSell) {
      stock = Plus(stock, deal.units);
      port.money = Minus(port.money, deal.total);
    } else {
      stock = Minus(stock, deal.units);
      port.money = Plus(port.money, deal.total);
    }
    return true;
  });
  return deal;
}

store::ColonyRecord ReadPort(visit::Game& g, int sector) {
  store::ColonyRecord port;
  g.store.ReadColony(sector, port);
  return port;
}

}  // namespace trade
