// "D": buy a drone here, look after one's own, or face somebody else's.
#include "drones/drone_commands.h"

#include "combat/attack_commands.h"
#include "doorkit/door.h"
#include "drones/drone_maintenance.h"
#include "drones/drone_standoff.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace drones {
namespace {

void BuyDrone(visit::Game& g, int sector) {
  store::Store& store = g.store;
  const store::Comp price = g.config.droneCost;
  const std::string drones = "Drones cost " + visit::FormatNumber(price) + " credits.";
  store.LoadCurrentPlayer();
  if (store.player.credits < price) {
    visit::Refuse(g.door, drones + " You don't have enough!");
    return;
  }
  if (!visit::AskYes(g.door, drones + " Deploy one (Y/N) ? ", 3)) return;
  // Another node may have spent the money or placed a drone while the caller answered.
  if (DeployDrone(g, sector, price, drones + " You don't have enough!")) DroneMaintenance(g, sector);
}

}  // namespace

void DroneCommand(visit::Game& g) {
  store::Store& store = g.store;
  const int sector = store.currentSector;
  visit::ShowHeading(g.door, "<Drone Stuff>");
  g.door.WriteLine("");
  store.RefreshSector(sector);
  if (!store.SectorHas(sector, store::kFlagDrone)) {
    BuyDrone(g, sector);
    return;
  }
  store::DroneRecord drone;
  store.ReadDrone(sector, drone);
  if (drone.owner == store.currentPlayer) {
    DroneMaintenance(g, sector);
    return;
  }
  visit::Refuse(g.door, "This drone does not belong to you.");
  if (FaceDrone(g, sector, "[A]ttack, [S]can, or [R]etreat ? ") == Standoff::kAttack)
    combat::AttackDrone(g, sector);
}

}  // namespace drones
