#pragma once
// Docking at a port and trading there.
struct Game;

namespace trade {

// commandMode: the PC command, trading by typed commands instead of questions. At SOL
// the port's own menu runs instead; the caller passes it in, since that menu offers
// trading's dialogues and so sits above them.
void DockAtPort(Game& g, bool commandMode, void (*solMenu)(Game&));

}  // namespace trade
