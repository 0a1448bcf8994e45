#pragma once
// The instructions command; it does nothing until the kit's file display is there.
struct Game;

namespace game {

void ShowInstructions(Game& g);

}  // namespace game
