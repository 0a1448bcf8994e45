#include "planets/outside_dialogues.h"

#include "doorkit/door.h"
#include "equipment/device_listing.h"
#include "game/dialogue.h"
#include "game/game.h"

namespace planets {

// Until the planet attack is in, ground control simply keeps strangers out.
void ForceLanding(Game& g, int) {
  game::Refuse(g.door, "Planetary ground control refuses landing permission.");
}

// Until colony device use is in, the owner can at least see the devices.
void UseColonyDevice(Game& g, store::ColonyRecord& colony) {
  game::ShowHeading(g.door, "<List>");
  g.door.WriteLine("");
  equipment::ShowColonyDevices(g, colony);
}

}  // namespace planets
