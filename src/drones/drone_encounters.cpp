// A drone's program at work when another ship enters its sector, lands or docks there.
#include "drones/drone_encounters.h"

#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "drones/drone_standoff.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/drone_programs.h"
#include "visit/game.h"
#include "visit/news_writers.h"
#include "visit/numbers.h"

namespace drones {
namespace {

// The drone of `sector` if somebody else owns it.
bool ForeignDrone(visit::Game& g, int sector, store::DroneRecord& drone) {
  // The sector is refreshed first, so the flag tested is not an old copy. `drone` is filled in
  // only when the sector has one, so callers may use it only after a true result.
  store::Store& store = g.store;
  store.RefreshSector(sector);
  if (!store.SectorHas(sector, store::kFlagDrone)) return false;
  store.ReadDrone(sector, drone);
  return drone.owner != store.currentPlayer;
}

// The toll from the current player to the drone's owner; false when he cannot pay it.
// The drone and its owner are taken as they are now: a drone gone since the caller
// answered (or whose owner is gone) is paid nothing, and lets him through.
bool PayToll(visit::Game& g, int sector, const store::DroneRecord& seen) {
  store::Store& store = g.store;
  // Starts as kGone, so each early return from the unit below means that nobody is paid and the
  // ship passes.
  enum class Toll { kPaid, kNoCash, kGone } toll = Toll::kGone;
  store::Comp fee = 0;
  int owner = 0;
  store.Unit([&] {
    store::DroneRecord drone;
    // Used here to read the current record: it is copied out, and false is returned because
    // nothing was changed.
    store.UpdateDrone(sector, [&](store::DroneRecord& fresh) {
      drone = fresh;
      return false;
    });
    // The caller agreed to pay this owner's toll drone. If the owner or the program has changed
    // since, no toll is due. The range check keeps a bad owner number from being used as a player
    // number below.
    if (drone.owner != seen.owner || drone.program != visit::kChargeToll || drone.owner < 1 ||
        drone.owner > store::kPlayerCount)
      return;
    bool ownerPlays = false;
    store.UpdatePlayer(drone.owner, [&](store::PlayerRecord& rec) {
      ownerPlays = rec.inUse != 0;
      return false;
    });
    if (!ownerPlays) return;
    // The fee is the current one, not the one the caller was shown: if 100 was announced and the
    // record now says 150, 150 is charged.
    fee = drone.tollFee;
    owner = drone.owner;
    // Test and deduction are made on the same record in one update, so the balance cannot drop
    // below 0 here; a player with exactly the fee pays and is left with 0. The owner is credited
    // only after this has succeeded.
    if (!store.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
          if (player.credits < fee) return false;
          player.credits -= fee;
          return true;
        })) {
      toll = Toll::kNoCash;
      return;
    }
    store.UpdatePlayer(owner, [&](store::PlayerRecord& rec) {
      rec.credits = visit::AddComp(rec.credits, fee);
    });
    news::AddPlayerNews(store, owner,
                        "Your toll drone in sector " + visit::FormatNumber(sector) +
                            " collected " + visit::FormatNumber(fee) +
                            " credits from " + doorkit::ProperName(store.player.alias.str()));
    toll = Toll::kPaid;
  });
  // The refusal is shown after the unit has ended, not from inside it.
  if (toll == Toll::kNoCash) {
    visit::Refuse(g.door, "You don't have the cash!");
    return false;
  }
  // True for kPaid and kGone alike.
  return true;
}

}  // namespace

// Only hostile and toll drones of other players stop a ship; with another program, or no foreign
// drone, entry is free. When stopped, the ship gets in by paying or by destroying the drone, and a
// retreat keeps it out.
bool MayEnterSector(visit::Game& g, int sector) {
  store::DroneRecord drone;
  if (!ForeignDrone(g, sector, drone)) return true;
  const std::string owner = g.store.PlayerName(drone.owner);
  Standoff choice = Standoff::kRetreat;
  if (drone.program == visit::kHostile) {
    visit::Refuse(g.door, "A hostile drone belonging to " + owner + " refuses entry to the sector!");
    choice = FaceDrone(g, sector, "[A]ttack, [S]can, or [R]etreat ? ");
  } else if (drone.program == visit::kChargeToll) {
    visit::Refuse(g.door, "A toll drone belongint to " + owner + " is charging a toll of " +
                             visit::FormatNumber(drone.tollFee) + " credits!");
    // Payment is handed over as a callback, so it runs only if the caller picks P. It gets the
    // drone as announced above, for PayToll to compare with the current one.
    choice = FaceDrone(g, sector, "[A]ttack, [S]can, [R]etreat, or [P]ay ? ",
                       [&] { return PayToll(g, sector, drone); });
  } else {
    return true;
  }
  if (choice == Standoff::kAttack) return DroneDestroyed(g, sector);
  return choice == Standoff::kPaid;
}

bool MayLandOrDock(visit::Game& g, int sector, bool landing) {
  store::DroneRecord drone;
  if (!ForeignDrone(g, sector, drone)) return true;
  // kGuardPlanetPort guards against landing and docking, kGuardPlanet against landing only.
  const bool guards = drone.program == visit::kGuardPlanetPort ||
                      (landing && drone.program == visit::kGuardPlanet);
  if (!guards) return true;
  store::Store& store = g.store;
  const bool port = store.SectorHas(sector, store::kFlagPort);
  // There must be something to guard. A port is enough in both cases, while a colony counts only
  // for a landing: docking in a sector with a colony but no port is not refused here.
  if (!port && !(landing && store.SectorHas(sector, store::kFlagColony))) return true;
  visit::Refuse(g.door, "A guard drone belonging to " + store.PlayerName(drone.owner) +
                           " refuses access to the " + (landing ? "planet." : "port."));
  if (FaceDrone(g, sector, "[A]ttack, [S]can, [R]etreat ? ") == Standoff::kAttack)
    return DroneDestroyed(g, sector);
  // There is no toll to pay here, so without an attack that destroys the drone access stays
  // refused.
  return false;
}

}  // namespace drones
