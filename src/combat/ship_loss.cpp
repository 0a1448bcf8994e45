#include "combat/ship_loss.h"

#include "news/news_log.h"
#include "store/store.h"
#include "visit/game.h"

namespace combat {

void ShipDestroyed(Game& g, int n) {
  store::Store& store = g.store;
  store.SetPlayerSector(n, 0);
  store::PlayerRecord rec;
  store.ReadPlayer(n, rec);
  news::AddPlayerNews(store, n, "Your ship was destroyed.");
  news::LogNews(store, rec, "was destroyed.");
  rec.shipFlags = 0;
  store.WritePlayer(n, rec);
  // The node's own copy must not bring the ship back with a later save.
  if (n == store.currentPlayer) {
    store.player = rec;
    store.currentSector = 0;
  }
}

}  // namespace combat
