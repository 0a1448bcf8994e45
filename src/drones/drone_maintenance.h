#pragma once
// The owner's side of a drone: deploying it and the maintenance menu with its
// sub-dialogues.
#include <functional>
#include <string>

#include "store/comp.h"
#include "store/records.h"

struct Game;

namespace drones {

// Where the maintenance menu works. Every change goes to the drone and the ship as they
// are when the owner has answered; `lost` is set once the drone or the ship is found gone.
struct DroneWork {
  int sector = 0;
  bool lost = false;
};

// The drone as it is now.
store::DroneRecord ReadDrone(Game& g, const DroneWork& work);
// Runs `change` on the fresh drone and ship, the drone locked first, and writes both
// unless it returns false. A drone no longer the owner's or a ship gone changes nothing:
// the refusal is shown, `lost` set and the result is false.
bool ChangeDroneAndShip(Game& g, DroneWork& work,
                        const std::function<bool(store::DroneRecord&, store::PlayerRecord&)>& change);
bool ChangeDrone(Game& g, DroneWork& work, const std::function<bool(store::DroneRecord&)>& change);

// Buys a new Defensive drone of the current player, with nothing on board, in `sector`,
// unless another drone got there first or the money has gone (`tooPoor` is said then):
// false, with the refusal.
bool DeployDrone(Game& g, int sector, store::Comp price, const std::string& tooPoor);
void DroneMaintenance(Game& g, int sector);

void TransferDroneEnergy(Game& g, DroneWork& work);
void TransferDroneTorpedoes(Game& g, DroneWork& work);
void DropDeviceOnDrone(Game& g, DroneWork& work);
void GetDeviceFromDrone(Game& g, DroneWork& work);
void SetDroneProgram(Game& g, DroneWork& work);
void SetDroneToll(Game& g, DroneWork& work);

}  // namespace drones
