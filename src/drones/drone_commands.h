#pragma once
// Deploying, maintaining and attacking drones.
struct Game;

namespace drones {

// The main command D.
void DroneCommand(Game& g);

}  // namespace drones
