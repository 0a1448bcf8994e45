/*
 * Sends the player to founding, attacking or managing the planet of the current sector, depending
 * on the sector's flags and the colony's owner.
 */
#include "planets/landing.h"

#include "doorkit/door.h"
#include "planets/colonise.h"
#include "planets/outside_dialogues.h"
#include "planets/planet_menu.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace planets {

void LandOnPlanet(visit::Game& g) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Land on Planet/Port>");
  door.SetColor(door.DefaultColor());
  door.WriteLine("");
  const int sector = store.currentSector;
  // Another node may have founded a colony here, so the flags are reread before they are tested.
  store.RefreshSector(sector);
  if (!store.SectorHas(sector, store::kFlagColony) && !store.SectorHas(sector, store::kFlagPort)) {
    ColonisePlanet(g, sector);
    return;
  }
  store::ColonyRecord colony;
  store.ReadColony(sector, colony);
  if (colony.owner != store.currentPlayer) {
    ForceLanding(g, sector);
    // The attack returns no result; only the reread owner tells whether it succeeded.
    store.ReadColony(sector, colony);
    if (colony.owner != store.currentPlayer) return;
  }
  PlanetCommandMenu(g, sector);
}


}  // namespace planets
