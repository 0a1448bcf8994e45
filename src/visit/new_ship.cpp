/*
 * Resets a player record in place to the configured starting values, then has FitStartingShip fit
 * out the ship.
 */
#include "visit/new_ship.h"

#include "store/galaxy.h"
#include "store/game_config.h"

namespace visit {

void NewShip(store::PlayerRecord& rec, const store::GameConfig& config) {
  rec.credits = config.startMoney;
  rec.energy = config.startEnergy;
  rec.probes = config.startProbes;
  rec.torpedoes = 0;
  rec.solDebt = 0;
  rec.daysSinceLoss = 0;
  rec.lastMailRead = 0;
  rec.shipFlags = 1;
  store::FitStartingShip(rec);
}

}  // namespace visit
