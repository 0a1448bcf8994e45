// Deploying a drone and the owner's maintenance menu.
#include "drones/drone_maintenance.h"

#include <array>
#include <string>

#include "doorkit/door.h"
#include "drones/drone_scan.h"
#include "store/store.h"
#include "visit/command_table.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/status_tests.h"

namespace drones {
namespace {

constexpr const char* kDroneGone = "Your drone has been destroyed!";
constexpr const char* kShipGone = "Your ship has been destroyed!";

// Reads the drone once more, so the warnings judge what the menu left behind. Once `lost` is set
// there is no drone of the owner's to warn about, and only the heading appears.
void QuitDrone(visit::Game& g, const DroneWork& work) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Quit Drone>");
  if (work.lost) return;
  const store::DroneRecord drone = ReadDrone(g, work);
  if (drone.energy == 0)
    visit::Refuse(door, "Warning: You have not left any energy to operate drone!");
  if (visit::IsDroneDefenseless(drone))
    visit::Refuse(door, "Warning: Drone is defenseless and open to attack!");
}

// Bit 0 of the ship flags tells whether the player has a ship; the other bits do not matter here.
bool HasShip(const store::PlayerRecord& rec) { return (rec.shipFlags & 1) != 0; }

// Another node may have destroyed the drone or the ship while the owner chose.
bool StillThere(visit::Game& g, DroneWork& work) {
  g.store.LoadCurrentPlayer();
  // The ship is tested first: with both gone the player hears about the ship, and the drone is not
  // read at all.
  const char* refusal = !HasShip(g.store.player)                              ? kShipGone
                        : ReadDrone(g, work).owner != g.store.currentPlayer ? kDroneGone
                                                                            : nullptr;
  if (refusal == nullptr) return true;
  visit::Refuse(g.door, refusal);
  work.lost = true;
  return false;
}

void ViewDrone(visit::Game& g, DroneWork& work) {
  visit::ShowHeading(g.door, "<View Drone>");
  g.door.WriteLine("");
  ShowDrone(g, ReadDrone(g, work));
}

// Declared ahead because the table names ShowHelp and ShowHelp in turn lists the table.
void ShowHelp(visit::Game& g, DroneWork& work);

// The order here is the order of the help screen. Q has no handler and is marked as the way out;
// the empty text of ? keeps it off the help screen.
constexpr std::array<visit::MenuCommand<visit::Game&, DroneWork&>, 9> kCommands = {{
    {"4", "[4] Transfer energy to/from drone", TransferDroneEnergy},
    {"6", "[6] Transfer torpedoes to/from drone", TransferDroneTorpedoes},
    {"D", "[D] Drop off device on drone", DropDeviceOnDrone},
    {"G", "[G] Get device from drone", GetDeviceFromDrone},
    {"P", "[P] Drone program", SetDroneProgram},
    {"T", "[T] Set drone Toll", SetDroneToll},
    {"Q", "[Q] Quit", nullptr, true},
    {"V", "[V] View Drone", ViewDrone},
    {"?", "", ShowHelp},
}};

void ShowHelp(visit::Game& g, DroneWork& work) {
  visit::ShowHelpScreen(g.door, visit::HelpLines(kCommands, g, work));
}

}  // namespace

store::DroneRecord ReadDrone(visit::Game& g, const DroneWork& work) {
  store::DroneRecord drone;
  g.store.ReadDrone(work.sector, drone);
  return drone;
}

bool ChangeDroneAndShip(visit::Game& g, DroneWork& work,
                        const std::function<bool(store::DroneRecord&, store::PlayerRecord&)>& change) {
  store::Store& s = g.store;
  const char* refusal = nullptr;
  // Carries the result of `change` out of the inner update to the outer one, so both get the same
  // answer. It stays false when the owner or ship check fails, and then the drone is not written
  // either.
  bool written = false;
  s.UpdateDrone(work.sector, [&](store::DroneRecord& drone) {
    if (drone.owner != s.currentPlayer) {
      refusal = kDroneGone;
      return false;
    }
    s.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
      if (!HasShip(player)) {
        refusal = kShipGone;
        return false;
      }
      written = change(drone, player);
      return written;
    });
    return written;
  });
  // The refusal waits until both updates have returned, so nothing is sent to the player while the
  // drone is still held.
  if (refusal != nullptr) {
    visit::Refuse(g.door, refusal);
    work.lost = true;
  }
  return written;
}

// The player record passes through untouched, but the ship must still exist for the change to go
// ahead.
bool ChangeDrone(visit::Game& g, DroneWork& work, const std::function<bool(store::DroneRecord&)>& change) {
  return ChangeDroneAndShip(g, work, [&](store::DroneRecord& drone, store::PlayerRecord&) {
    return change(drone);
  });
}

bool DeployDrone(visit::Game& g, int sector, store::Comp price, const std::string& tooPoor) {
  store::Store& store = g.store;
  constexpr std::int16_t kDroneBit = store::FlagBit(store::kFlagDrone);
  std::string refusal;
  // The sector, then its drone record, then the buyer: two buyers in one sector get one
  // drone, and the record is there before the flag that shows it.
  store.UpdateSector(sector, [&](store::SectorRecord& rec) {
    if ((rec.contents & kDroneBit) != 0) {
      refusal = "Somebody has just deployed a drone in this sector!";
      return false;
    }
    const bool placed = store.UpdateDrone(sector, [&](store::DroneRecord& drone) {
      const bool paid = store.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
        // Tests the credits inside the update, on the fresh record, so money spent elsewhere since
        // the offer counts. A price equal to the credits is accepted and leaves 0.
        if (!HasShip(player) || player.credits < price) return false;
        player.credits -= price;
        return true;
      });
      if (!paid) return false;
      // Starts from an empty record, so no torpedoes, devices or toll of an earlier drone in this
      // sector carry over.
      drone = store::DroneRecord{};
      drone.owner = store.currentPlayer;
      drone.program = 1;
      return true;
    });
    // A missing ship and too little money both end here and get the same message; the sector flag
    // stays unset.
    if (!placed) {
      refusal = tooPoor;
      return false;
    }
    rec.contents = static_cast<std::int16_t>(rec.contents | kDroneBit);
    return true;
  });
  if (!refusal.empty()) visit::Refuse(g.door, refusal);
  return refusal.empty();
}

void DroneMaintenance(visit::Game& g, int sector) {
  doorkit::Door& door = g.door;
  DroneWork work{.sector = sector};
  ShowDrone(g, ReadDrone(g, work));
  // `lost` can also be set inside a command, when ChangeDroneAndShip finds the drone or the ship
  // gone while writing.
  while (!work.lost) {
    door.SetColor(3);
    door.WriteLine("");
    const std::string answer = visit::AskUpper(door, "Drone maint command (?=Help) ? ", 3);
    // Leaving is tested before StillThere, so a player who quits gets the closing warnings and not
    // a refusal.
    if (visit::Leaves(kCommands, answer)) break;
    if (!StillThere(g, work)) break;
    visit::RunCommand(kCommands, answer, g, work);
  }
  QuitDrone(g, work);
}

}  // namespace drones
