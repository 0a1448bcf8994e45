#pragma once
// Docking at a port and trading there.
struct Game;

namespace trade {

// commandMode: the PC command, trading by typed commands instead of questions.
void DockAtPort(Game& g, bool commandMode);

}  // namespace trade
