#include "planets/outside_dialogues.h"

#include "combat/attack_commands.h"
#include "doorkit/door.h"
#include "equipment/device_listing.h"
#include "game/dialogue.h"
#include "game/game.h"

namespace planets {

void ForceLanding(Game& g, int sector) { combat::ForceLanding(g, sector); }

// Until colony device use is in, the owner can at least see the devices.
void UseColonyDevice(Game& g, store::ColonyRecord& colony) {
  game::ShowHeading(g.door, "<List>");
  g.door.WriteLine("");
  equipment::ShowColonyDevices(g, colony);
}

}  // namespace planets
