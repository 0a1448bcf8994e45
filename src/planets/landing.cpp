#include "planets/landing.h"

namespace planets {

// Landing comes with the colonisation dialogues.
void LandCommand(Game&) {}

}  // namespace planets
