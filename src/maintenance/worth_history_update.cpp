/*
 * Adds one day to the stored worth history: it gathers the players' worths into one array, then
 * reads the history, appends the array under the door clock's time and writes the history back.
 */
#include "maintenance/worth_history_update.h"

#include "doorkit/door.h"
#include "news/rankings.h"
#include "store/store.h"
#include "store/worth_history.h"
#include "visit/game.h"
#include "visit/sector_batch.h"

namespace maintenance {

void RecordWorthHistory(visit::Game& g) {
  store::Store& s = g.store;
  const news::ColonyTotals totals = news::CollectColonyTotals(g);
  store::Worths worth{};
  {
    visit::PlayerSectorBatch batch(s);
    // Players in sector 0 are passed over and keep the zero worth set above.
    s.ScanPlayers(
        1, store::kPlayerCount,
        [&](int n, const store::PlayerRecord&) {
          worth[static_cast<std::size_t>(n)] = news::PlayerWorth(g, n, totals).worth;
        },
        [&s](int n) { return s.PlayerSector(n) != 0; });
  }
  store::WorthHistory history = store::ReadWorthHistory(s.directory());
  store::AddWorthDay(history, g.door.clock().Now(), worth);
  store::WriteWorthHistory(s.directory(), s.nodeNumber(), history);
}

}  // namespace maintenance
