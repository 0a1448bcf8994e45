// Deploying a drone and the owner's maintenance menu.
#include "drones/drone_maintenance.h"

#include <array>
#include <string>

#include "doorkit/door.h"
#include "drones/drone_scan.h"
#include "equipment/sol_dialogue.h"
#include "equipment/status_tests.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace drones {
namespace {

constexpr std::array<const char*, 8> kHelp = {
    "[4] Transfer energy to/from drone", "[6] Transfer torpedoes to/from drone",
    "[D] Drop off device on drone",      "[G] Get device from drone",
    "[P] Drone program",                 "[T] Set drone Toll",
    "[Q] Quit",                          "[V] View Drone"};

void QuitDrone(Game& g, const DroneWork& work) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Quit Drone>");
  if (work.drone.energy == 0)
    visit::Refuse(door, "Warning: You have not left any energy to operate drone!");
  if (equipment::IsDroneDefenseless(work.drone))
    visit::Refuse(door, "Warning: Drone is defenseless and open to attack!");
  KeepDrone(g, work);
}

}  // namespace

void KeepDrone(Game& g, const DroneWork& work) { g.store.WriteDrone(work.sector, work.drone); }

void DeployDrone(Game& g, int sector) {
  store::Store& store = g.store;
  store.RefreshSector(sector);
  store.SetSectorFlag(sector, store::kFlagDrone);
  store.WriteSector(sector);
  store::DroneRecord drone;
  drone.owner = store.currentPlayer;
  drone.program = 1;
  store.WriteDrone(sector, drone);
}

void DroneMaintenance(Game& g, int sector) {
  doorkit::Door& door = g.door;
  DroneWork work{.sector = sector, .drone = {}};
  g.store.ReadDrone(sector, work.drone);
  ShowDrone(g, work.drone);
  for (;;) {
    door.SetColor(3);
    door.WriteLine("");
    const std::string answer = visit::AskUpper(door, "Drone maint command (?=Help) ? ", 3);
    if (answer == "Q") break;
    if (answer == "V") {
      visit::ShowHeading(door, "<View Drone>");
      door.WriteLine("");
      ShowDrone(g, work.drone);
    } else if (answer == "T") {
      SetDroneToll(g, work);
    } else if (answer == "4") {
      TransferDroneEnergy(g, work);
    } else if (answer == "6") {
      TransferDroneTorpedoes(g, work);
    } else if (answer == "D") {
      DropDeviceOnDrone(g, work);
    } else if (answer == "G") {
      GetDeviceFromDrone(g, work);
    } else if (answer == "P") {
      SetDroneProgram(g, work);
    } else if (answer == "?") {
      equipment::ShowMenuHelp(door, kHelp);
    }
  }
  QuitDrone(g, work);
}

}  // namespace drones
