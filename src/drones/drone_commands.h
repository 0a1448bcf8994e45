#pragma once
// Deploying, maintaining and attacking drones.
namespace visit {
struct Game;
}

namespace drones {

// The main command D.
void DroneCommand(visit::Game& g);

}  // namespace drones
