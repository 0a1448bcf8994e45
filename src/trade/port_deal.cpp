#include "trade/port_deal.h"

#include "doorkit/program_end.h"
#include "equipment/ship_stats.h"
#include "store/store.h"
#include "trade/port_prices.h"
#include "visit/game.h"

namespace trade {
namespace {

store::Comp Plus(store::Comp a, store::Comp b) {
  return store::RoundComp(static_cast<long double>(a) + static_cast<long double>(b));
}

store::Comp Minus(store::Comp a, store::Comp b) {
  return store::RoundComp(static_cast<long double>(a) - static_cast<long double>(b));
}

}  // namespace

store::Comp MaxDeal(Side side, const store::PlayerRecord& player, const store::ColonyRecord& port,
                    int r) {
  return side == Side::kSell ? MaxSellable(player, port, r) : MaxBuyable(player, port, r);
}

std::uint8_t UnitPrice(Side side, const store::ColonyRecord& port, int r) {
  const auto i = static_cast<std::size_t>(r - 1);
  return side == Side::kSell ? port.priceHigh.at(i) : port.priceLow.at(i);
}

store::Comp DealTotal(Side side, const store::ColonyRecord& port, int r, store::Comp q) {
  return store::RoundComp(static_cast<long double>(UnitPrice(side, port, r)) *
                          static_cast<long double>(q));
}

void MakeDeal(Game& g, Side side, store::ColonyRecord& port, int r, store::Comp q,
              store::Comp total) {
  store::Store& s = g.store;
  s.LoadCurrentPlayer();
  store::Comp& stock = port.stock.at(static_cast<std::size_t>(r - 1));
  if (side == Side::kSell) {
    equipment::UnloadCargo(s.player, q, r);
    s.player.credits = Plus(s.player.credits, total);
    stock = Plus(stock, q);
    port.money = Minus(port.money, total);
  } else {
    equipment::LoadCargo(s.player, q, r);
    s.player.credits = Minus(s.player.credits, total);
    stock = Minus(stock, q);
    port.money = Plus(port.money, total);
  }
  s.SaveCurrentPlayer();
}

void VisitPort(Game& g, int sector, const std::function<void(store::ColonyRecord&)>& visit) {
  store::ColonyRecord port;
  g.store.ReadColony(sector, port);
  try {
    visit(port);
  } catch (const doorkit::ProgramEnd&) {
    g.store.WriteColony(sector, port);
    throw;
  }
  g.store.WriteColony(sector, port);
}

}  // namespace trade
