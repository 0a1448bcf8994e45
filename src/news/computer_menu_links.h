#pragma once
// The computer menu's entries that belong to other folders, in one place.
struct Game;

namespace news::links {

void ShowProbeLog(Game& g);
// Reads the game's message area.
void ReadMessages(Game& g);
// Writes a new message: no recipient and no subject given beforehand.
void EnterMessage(Game& g);
// Who else is playing.
void NodeReport(Game& g);

}  // namespace news::links
