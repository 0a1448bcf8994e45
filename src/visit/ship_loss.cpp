#include "visit/ship_loss.h"

#include "store/store.h"
#include "visit/game.h"
#include "visit/news_writers.h"

namespace visit {

void ShipDestroyed(visit::Game& g, int n) {
  store::Store& store = g.store;
  store::PlayerRecord rec;
  // A ship another node has destroyed already is not lost twice. The loss, the position
  // and the news of it are one unit.
  store.Unit([&] {
    const bool lost = store.UpdatePlayer(n, [&](store::PlayerRecord& fresh) {
      if ((fresh.shipFlags & 1) == 0) return false;
      fresh.shipFlags = 0;
      rec = fresh;
      return true;
    });
    if (lost) {
      store.SetPlayerSector(n, 0);
      news::AddPlayerNews(store, n, "Your ship was destroyed.");
      news::LogNews(store, rec, "was destroyed.");
    }
  });
  // The node's own position must not bring the ship back with a later save.
  if (n == store.currentPlayer) store.currentSector = 0;
}

}  // namespace visit
