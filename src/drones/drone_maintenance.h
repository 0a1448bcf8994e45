#pragma once
// The owner's side of a drone: deploying it and the maintenance menu with its
// sub-dialogues.
#include <functional>
#include <string>

#include "store/comp.h"
#include "store/records.h"

namespace visit {
struct Game;
}

namespace drones {

// Where the maintenance menu works. Every change goes to the drone and the ship as they
// are when the owner has answered; `lost` is set once the drone or the ship is found gone.
struct DroneWork {
  int sector = 0;
  bool lost = false;
};

// The drone as it is now.
store::DroneRecord ReadDrone(visit::Game& g, const DroneWork& work);
// Runs `change` on the fresh drone and ship, the drone locked first, and writes both
// unless it returns false. A drone no longer the owner's or a ship gone changes nothing:
// the refusal is shown, `lost` set and the result is false.
bool ChangeDroneAndShip(visit::Game& g, DroneWork& work,
                        const std::function<bool(store::DroneRecord&, store::PlayerRecord&)>& change);
bool ChangeDrone(visit::Game& g, DroneWork& work, const std::function<bool(store::DroneRecord&)>& change);

// Buys a new Defensive drone of the current player, with nothing on board, in `sector`,
// unless another drone got there first or the money has gone (`tooPoor` is said then):
// false, with the refusal.
bool DeployDrone(visit::Game& g, int sector, store::Comp price, const std::string& tooPoor);
void DroneMaintenance(visit::Game& g, int sector);

void TransferDroneEnergy(visit::Game& g, DroneWork& work);
void TransferDroneTorpedoes(visit::Game& g, DroneWork& work);
void DropDeviceOnDrone(visit::Game& g, DroneWork& work);
void GetDeviceFromDrone(visit::Game& g, DroneWork& work);
void SetDroneProgram(visit::Game& g, DroneWork& work);
void SetDroneToll(visit::Game& g, DroneWork& work);

}  // namespace drones
