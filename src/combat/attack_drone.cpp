// Attacking the drone of a sector, and wiping out one left defenceless.
#include "combat/attack_commands.h"
#include "combat/combat_exchange.h"
#include "combat/return_fire.h"
#include "doorkit/door.h"
#include "store/device_catalog.h"
#include "equipment/numbers.h"
#include "equipment/status_tests.h"
#include "news/news_log.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace combat {
namespace {

// `event` for the news log and the owner's personal line.
void NewsOfKill(Game& g, int sector, int owner, const std::string& event) {
  store::Store& store = g.store;
  news::LogNews(store, store.player, event + store.PlayerName(owner));
  news::AddPlayerNews(store, owner,
                      AliasOf(store.player) + " wasted your drone in sector " +
                          equipment::FormatNumber(sector));
}

// The drone is gone and the other nodes are told.
void RemoveDrone(Game& g, int sector) {
  store::Store& store = g.store;
  store.WriteDrone(sector, store::DroneRecord{});
  store.RefreshSector(sector);
  store.ClearSectorFlag(sector, store::kFlagDrone);
  store.WriteSector(sector);
}

}  // namespace

void AttackDrone(Game& g, int sector) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  store::DroneRecord drone;
  store.ReadDrone(sector, drone);
  if (equipment::IsDroneDefenseless(drone)) {
    if (visit::AskUpper(door, "Drone is defenseless. Waste it (Y/N) ? ", visit::kRefusalColor) != "Y")
      return;
    visit::Refuse(door, "Drone destroyed.");
    store.LoadCurrentPlayer();
    NewsOfKill(g, sector, drone.owner, "mercilessly destroyed a drone belonging to ");
    RemoveDrone(g, sector);
    return;
  }
  const Volley volley = SelectWeapons(g);
  if (volley.Empty()) return;

  store.LoadCurrentPlayer();
  store.ReadDrone(sector, drone);
  news::LogNews(store, store.player, "attacked a drone belonging to " + store.PlayerName(drone.owner));
  news::AddPlayerNews(store, drone.owner,
                      AliasOf(store.player) + " attacked yuor drone in sector " +
                          equipment::FormatNumber(sector));
  ResolveVolley(g, drone.devices, drone.energy, store.currentPlayer, drone.owner,
                store::kPlaceDrone, volley);
  store.WriteDrone(sector, drone);
  store.SaveCurrentPlayer();

  store.ReadDrone(sector, drone);
  if (ReturnFire(g, drone.devices, store::kPlaceDrone, drone.energy, drone.torpedoes,
                 drone.owner, "Drone is retaliating!"))
    store.WriteDrone(sector, drone);

  const bool droneDefenseless = equipment::IsDroneDefenseless(drone);
  if (DestroyedInRetaliation(g, droneDefenseless) || !droneDefenseless) return;
  NewsOfKill(g, sector, drone.owner, "obliterated a drone belonging to ");
  visit::Refuse(door, "Drone was destroyed!");
  RemoveDrone(g, sector);
}

}  // namespace combat
