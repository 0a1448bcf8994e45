// Money and photon torpedoes between ship and planet: everything comes aboard first,
// then the player says how much to leave on the planet.
#include <string>

#include "doorkit/door.h"
#include "equipment/numbers.h"
#include "planets/planet_figures.h"
#include "planets/planet_menu.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace planets {
namespace {

using store::Comp;

// `shipSide` picks the player's field that pairs with the planet's `planetSide`.
void Transfer(Game& g, const char* heading, const char* what, Comp store::PlayerRecord::*shipSide,
              Comp& planetSide) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, heading);
  door.SetColor(7);
  door.WriteLine("");
  store.LoadCurrentPlayer();
  Comp& aboard = store.player.*shipSide;
  aboard = AddComps(aboard, planetSide);
  store.SaveCurrentPlayer();
  planetSide = 0;
  door.WriteText("You have " + equipment::FormatNumber(aboard) + " " + what +
                 " available. Place how many on planet ? ");
  const Comp q = equipment::ReadNumber(door);
  if (q <= 0 || q > aboard) {
    door.SetColor(door.config.defaultColor);
    door.WriteLine(q <= 0 ? "<None>" : "<Invalid>");
    return;
  }
  planetSide = q;
  aboard -= q;
  store.SaveCurrentPlayer();
}

}  // namespace

void TransferMoney(Game& g, store::ColonyRecord& colony) {
  Transfer(g, "<Transfer Money>", "credits", &store::PlayerRecord::credits, colony.money);
}

void TransferTorpedoes(Game& g, store::ColonyRecord& colony) {
  Transfer(g, "<Transfer Photons>", "torpedos", &store::PlayerRecord::torpedoes, colony.torpedoes);
}

}  // namespace planets
