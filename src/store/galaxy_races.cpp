// The six computer-controlled races: players 201..206, owners of the ports.
#include "doorkit/text_helpers.h"
#include "store/device_catalog.h"
#include "store/galaxy.h"
#include "store/game_config.h"
#include "store/game_text.h"
#include "store/store.h"

namespace store {

namespace {
// Engines, Sensors, Phaser Bank, Shield, Cargo Hold, Reactor.
constexpr std::array<int, 6> kStartingShipKinds = {1, 2, 3, 4, 5, 7};
}  // namespace

void FitStartingShip(PlayerRecord& rec) {
  for (std::size_t i = 0; i < kStartingShipKinds.size(); ++i)
    rec.devices[i] = store::MakeDevice(kStartingShipKinds[i], 1);
}

void CreateRaces(Store& store, const GameConfig& config) {
  store.ShowProgress("Creating computer controlled races.");
  PlayerRecord race;
  race.inUse = 1;
  race.credits = config.startMoney;
  race.energy = config.startEnergy;
  race.probes = config.startProbes;
  race.shipFlags = 3;
  FitStartingShip(race);
  for (int r = 1; r <= kRaceCount; ++r) {
    const std::string name = doorkit::UpperCase(kRaceNames[r - 1]);
    // A new record holds zeros past the end of its texts, not the previous race's name.
    race.bbsName = {};
    race.bbsName.set(name);
    race.alias = {};
    race.alias.set(name);
    store.WritePlayer(kFirstRace - 1 + r, race);
  }
}

}  // namespace store
