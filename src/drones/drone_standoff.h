#pragma once
// Facing somebody else's drone: attack, scan or retreat (and pay, at a toll drone).
#include <functional>
#include <string_view>

namespace visit {
struct Game;
}

namespace drones {

enum class Standoff { kAttack, kRetreat, kPaid };

// Asks `prompt` in light red until the answer is A or R, or P when `pay` is given and
// reports the toll paid; S scans the drone of `sector` and asks again.
Standoff FaceDrone(visit::Game& g, int sector, std::string_view prompt,
                   const std::function<bool()>& pay = {});

// AttackDrone on `sector`; true when the drone is gone afterwards.
bool DroneDestroyed(visit::Game& g, int sector);

}  // namespace drones
