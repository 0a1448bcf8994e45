// Money and photon torpedoes between ship and planet: everything comes aboard first,
// then the player says how much to leave on the planet.
#include <string>

#include "doorkit/door.h"
#include "planets/colony_change.h"
#include "planets/planet_figures.h"
#include "planets/planet_menu.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace planets {
namespace {

using store::Comp;

// `shipSide` picks the player's field that pairs with the planet's `planetSide`.
void Transfer(visit::Game& g, int sector, const char* heading, const char* what,
              Comp store::PlayerRecord::*shipSide, Comp store::ColonyRecord::*planetSide) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, heading);
  door.SetColor(7);
  door.WriteLine("");
  Comp aboard = 0;
  const bool boarded =
      ChangeColonyAndShip(g, sector, [&](store::ColonyRecord& colony, store::PlayerRecord& player) {
        player.*shipSide = AddComps(player.*shipSide, colony.*planetSide);
        colony.*planetSide = 0;
        aboard = player.*shipSide;
        return true;
      });
  if (!boarded) return;
  door.WriteText("You have " + visit::FormatNumber(aboard) + " " + what +
                 " available. Place how many on planet ? ");
  const Comp q = visit::ReadNumber(door);
  bool valid = q >= 1 && q <= aboard;
  // What is aboard now may be less than was offered: spent or taken by another node.
  if (valid)
    ChangeColonyAndShip(g, sector, [&](store::ColonyRecord& colony, store::PlayerRecord& player) {
      valid = q <= player.*shipSide;
      if (!valid) return false;
      colony.*planetSide = AddComps(colony.*planetSide, q);
      player.*shipSide -= q;
      return true;
    });
  if (!valid) {
    door.SetColor(door.DefaultColor());
    door.WriteLine(q <= 0 ? "<None>" : "<Invalid>");
  }
}

}  // namespace

void TransferMoney(visit::Game& g, int sector) {
  Transfer(g, sector, "<Transfer Money>", "credits", &store::PlayerRecord::credits,
           &store::ColonyRecord::money);
}

void TransferTorpedoes(visit::Game& g, int sector) {
  Transfer(g, sector, "<Transfer Photons>", "torpedos", &store::PlayerRecord::torpedoes,
           &store::ColonyRecord::torpedoes);
}

}  // namespace planets
