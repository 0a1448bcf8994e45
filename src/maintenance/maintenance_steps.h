#pragma once
// The three steps of the daily run, each announced by a progress line on the local
// screen.
struct Game;

namespace maintenance {

// Reactors charge every ship; destroyed ships get a day closer to rebuilding.
void UpdateUsers(Game& g);
// Every port and colony lives one day, then the settlers migrate; writes PPR.VTL.
void UpdateColonies(Game& g);
// NEWS.VTL keeps its last lines, USERNEWS.VTL the personal news still to be shown.
void TrimLogs(Game& g);

}  // namespace maintenance
