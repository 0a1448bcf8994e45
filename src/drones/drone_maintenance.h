#pragma once
// The owner's side of a drone: deploying it and the maintenance menu with its
// sub-dialogues.
#include "store/records.h"

struct Game;

namespace drones {

// The drone the maintenance menu works on, and where it stands.
struct DroneWork {
  int sector = 0;
  store::DroneRecord drone;
};

// Stores the working copy. The menu stores every change at once, so a call that ends in
// the middle of it never loses what was moved off the ship.
void KeepDrone(Game& g, const DroneWork& work);

// A new Defensive drone of the current player, with nothing on board, in `sector`.
void DeployDrone(Game& g, int sector);
void DroneMaintenance(Game& g, int sector);

void TransferDroneEnergy(Game& g, DroneWork& work);
void TransferDroneTorpedoes(Game& g, DroneWork& work);
void DropDeviceOnDrone(Game& g, DroneWork& work);
void GetDeviceFromDrone(Game& g, DroneWork& work);
void SetDroneProgram(Game& g, DroneWork& work);
void SetDroneToll(Game& g, DroneWork& work);

}  // namespace drones
