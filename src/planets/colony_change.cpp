/*
 * Rereads the colony and the player from the store for each menu action and lets a change through
 * only while the planet is still the current player's; ChangeColonyAndShip also needs his ship to
 * exist. The two change functions make these checks inside the store's update callbacks, so the
 * record checked is the one changed, while StillInCharge checks without writing. Refusals are only
 * noted in the callbacks and shown after the updates return.
 */
#include "planets/colony_change.h"

#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace planets {
namespace {

constexpr const char* kNotYours = "This planet is no longer yours!";
constexpr const char* kNoShip = "Your ship has been destroyed!";

bool HasShip(const store::PlayerRecord& rec) { return (rec.shipFlags & 1) != 0; }

}  // namespace

store::ColonyRecord ReadColony(visit::Game& g, int sector) {
  store::ColonyRecord colony;
  g.store.ReadColony(sector, colony);
  return colony;
}

bool ChangeColonyAndShip(visit::Game& g, int sector,
                         const std::function<bool(store::ColonyRecord&, store::PlayerRecord&)>& change) {
  store::Store& s = g.store;
  const char* refusal = nullptr;
  bool written = false;
  s.UpdateColony(sector, [&](store::ColonyRecord& colony) {
    if (colony.owner != s.currentPlayer) {
      refusal = kNotYours;
      return false;
    }
    s.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
      if (!HasShip(player)) {
        refusal = kNoShip;
        return false;
      }
      // Both callbacks return this result, so a false from `change` keeps the colony as well as
      // the ship from being written.
      written = change(colony, player);
      return written;
    });
    return written;
  });
  if (refusal != nullptr) visit::Refuse(g.door, refusal);
  return written;
}

bool ChangeColony(visit::Game& g, int sector, const std::function<bool(store::ColonyRecord&)>& change) {
  store::Store& s = g.store;
  bool mine = true;
  const bool written = s.UpdateColony(sector, [&](store::ColonyRecord& colony) {
    mine = colony.owner == s.currentPlayer;
    return mine && change(colony);
  });
  if (!mine) visit::Refuse(g.door, kNotYours);
  return written;
}

bool StillInCharge(visit::Game& g, int sector) {
  g.store.LoadCurrentPlayer();
  // The ship comes first, so a player who has lost both hears about the ship; ChangeColonyAndShip
  // looks at the planet first.
  const char* refusal = !HasShip(g.store.player)                        ? kNoShip
                        : ReadColony(g, sector).owner != g.store.currentPlayer ? kNotYours
                                                                           : nullptr;
  if (refusal == nullptr) return true;
  visit::Refuse(g.door, refusal);
  return false;
}

}  // namespace planets
