// Attacking the drone of a sector, and wiping out one left defenceless.
#include "combat/attack_commands.h"
#include "combat/combat_exchange.h"
#include "combat/return_fire.h"
#include "doorkit/door.h"
#include "store/device_catalog.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/news_writers.h"
#include "visit/numbers.h"
#include "visit/status_tests.h"

namespace combat {
namespace {

// `event` for the news log and the owner's personal line.
void NewsOfKill(visit::Game& g, int sector, int owner, const std::string& event) {
  store::Store& store = g.store;
  news::LogNews(store, store.player, event + store.PlayerName(owner));
  news::AddPlayerNews(store, owner,
                      AliasOf(store.player) + " wasted your drone in sector " +
                          visit::FormatNumber(sector));
}

// The drone is gone with its sector's flag, in one unit, and the other nodes are told.
void RemoveDrone(visit::Game& g, int sector) {
  store::Store& store = g.store;
  store.Unit([&] {
    store.UpdateDrone(sector, [](store::DroneRecord& rec) { rec = store::DroneRecord{}; });
    store.UpdateSector(sector, [](store::SectorRecord& rec) {
      rec.contents = static_cast<std::int16_t>(rec.contents & ~store::FlagBit(store::kFlagDrone));
    });
  });
}

// The sector's drone as it is now, if it is still the one of `owner` and not the
// current player's own.
bool SameDrone(visit::Game& g, const store::DroneRecord& rec, int owner) {
  return rec.owner == owner && owner != 0 && owner != g.store.currentPlayer;
}

}  // namespace

void AttackDrone(visit::Game& g, int sector) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  store::DroneRecord drone;
  store.ReadDrone(sector, drone);
  const int owner = drone.owner;
  if (visit::IsDroneDefenseless(drone)) {
    if (visit::AskUpper(door, "Drone is defenseless. Waste it (Y/N) ? ", visit::kRefusalColor) != "Y")
      return;
    store.ReadDrone(sector, drone);
    if (!SameDrone(g, drone, owner) || !visit::IsDroneDefenseless(drone)) {
      visit::Refuse(door, "The drone is no longer defenseless!");
      return;
    }
    visit::Refuse(door, "Drone destroyed.");
    store.LoadCurrentPlayer();
    store.Unit([&] {
      NewsOfKill(g, sector, owner, "mercilessly destroyed a drone belonging to ");
      RemoveDrone(g, sector);
    });
    return;
  }
  Volley volley = SelectWeapons(g);
  if (volley.Empty()) return;

  Exchange exchange;
  if (!exchange.Strike(
          g, volley, store::kPlaceDrone,
          [&](const auto& change) { return store.UpdateDrone(sector, change); },
          [&](const store::DroneRecord& rec) { return SameDrone(g, rec, owner); }, drone, [&] {
            news::LogNews(store, store.player, "attacked a drone belonging to " + store.PlayerName(owner));
            news::AddPlayerNews(store, owner,
                                AliasOf(store.player) + " attacked yuor drone in sector " +
                                    visit::FormatNumber(sector));
          }))
    return;
  exchange.Show(g, "Drone is retaliating!");

  const bool droneDefenseless = visit::IsDroneDefenseless(drone);
  if (DestroyedInRetaliation(g, droneDefenseless) || !droneDefenseless) return;
  visit::Refuse(door, "Drone was destroyed!");
  store.Unit([&] {
    NewsOfKill(g, sector, owner, "obliterated a drone belonging to ");
    RemoveDrone(g, sector);
  });
}

}  // namespace combat
