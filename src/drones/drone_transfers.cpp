// Energy and torpedoes moved between the ship and the drone: the answer is what the drone
// keeps, the rest goes to the ship.
#include <string>
#include <string_view>

#include "doorkit/door.h"
#include "drones/drone_maintenance.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace drones {
namespace {

struct Pool {
  std::string_view heading;
  std::string_view units;  // what the prompt calls them
  store::Comp store::PlayerRecord::*ship;
  store::Comp store::DroneRecord::*drone;
};

void Transfer(visit::Game& g, DroneWork& work, const Pool& pool) {
  store::Store& store = g.store;
  visit::OpenDialogue(g.door, pool.heading, 2);
  store.LoadCurrentPlayer();
  const store::Comp available =
      visit::AddComp(store.player.*pool.ship, ReadDrone(g, work).*pool.drone);
  const std::string prompt = "There are " + visit::FormatNumber(available) + " " +
                             std::string(pool.units) + " available. Put how many on drone ? ";
  const auto amount = visit::AskAmount(g.door, prompt, 2, available,
                                           "There isn't that much available!", 10);
  if (!amount) return;
  // What ship and drone hold together now: an attack or a raid may have taken some.
  bool enough = true;
  ChangeDroneAndShip(g, work, [&](store::DroneRecord& drone, store::PlayerRecord& player) {
    const store::Comp now = visit::AddComp(player.*pool.ship, drone.*pool.drone);
    enough = *amount <= now;
    if (!enough) return false;
    drone.*pool.drone = *amount;
    player.*pool.ship = now - *amount;
    return true;
  });
  if (!enough) visit::Refuse(g.door, "There isn't that much available!");
}

}  // namespace

void TransferDroneEnergy(visit::Game& g, DroneWork& work) {
  Transfer(g, work, {"<Transfer Energy>", "units of energy", &store::PlayerRecord::energy,
                     &store::DroneRecord::energy});
}

void TransferDroneTorpedoes(visit::Game& g, DroneWork& work) {
  Transfer(g, work, {"<Transfer Torpedoes>", "photon torpedoes", &store::PlayerRecord::torpedoes,
                     &store::DroneRecord::torpedoes});
}

}  // namespace drones
