/*
 * Forwards each call unchanged to the combat or equipment function of the same name, keeping no
 * state of its own.
 */
#include "planets/outside_dialogues.h"

#include "combat/attack_commands.h"
#include "doorkit/door.h"
#include "equipment/device_listing.h"
#include "equipment/device_use.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace planets {

void ForceLanding(visit::Game& g, int sector) { combat::ForceLanding(g, sector); }

void UseColonyDevice(visit::Game& g, int sector) { equipment::UseColonyDevice(g, sector); }

}  // namespace planets
