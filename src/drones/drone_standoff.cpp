/*
 * Repeats the drone prompt until the player attacks, retreats or pays, and separately runs an
 * attack and reports from the sector's flag whether the drone is gone.
 */
#include "drones/drone_standoff.h"

#include <string>

#include "combat/attack_commands.h"
#include "doorkit/door.h"
#include "drones/drone_scan.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace drones {

Standoff FaceDrone(visit::Game& g, int sector, std::string_view prompt, const std::function<bool()>& pay) {
  for (;;) {
    const std::string answer = visit::AskUpper(g.door, prompt, visit::kRefusalColor);
    if (answer == "A") return Standoff::kAttack;
    if (answer == "R") return Standoff::kRetreat;
    // Without `pay`, or when it reports failure, P falls through and the prompt returns.
    if (answer == "P" && pay && pay()) return Standoff::kPaid;
    if (answer == "S") {
      DroneScan(g, sector);
      g.door.WriteLine("");
    }
  }
}

bool DroneDestroyed(visit::Game& g, int sector) {
  combat::AttackDrone(g, sector);
  return !g.store.SectorHas(sector, store::kFlagDrone);
}

}  // namespace drones
