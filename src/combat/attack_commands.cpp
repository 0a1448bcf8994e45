#include "combat/attack_commands.h"

namespace combat {

// Attacks come with the combat exchange.
void AttackCommand(Game&) {}

}  // namespace combat
