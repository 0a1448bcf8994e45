#pragma once
// The computer menu's entries that belong to other folders, in one place.
namespace visit {
struct Game;
}

namespace news::links {

void ShowProbeLog(visit::Game& g);
// Reads the game's message area.
void ReadMessages(visit::Game& g);
// Writes a new message: no recipient and no subject given beforehand.
void EnterMessage(visit::Game& g);
// Who else is playing.
void NodeReport(visit::Game& g);

}  // namespace news::links
