#pragma once
// Docking at a port and trading there.
namespace visit {
struct Game;
}

namespace trade {

// commandMode: the PC command, trading by typed commands instead of questions. At SOL
// the port's own menu runs instead; the caller passes it in, since that menu offers
// trading's dialogues and so sits above them.
void DockAtPort(visit::Game& g, bool commandMode, void (*solMenu)(visit::Game&));

}  // namespace trade
