#include "game/later_commands.h"

namespace game {

// PLAYER.DOC is shown once the kit's file display is there.
void ShowInstructions(Game&) {}

}  // namespace game
