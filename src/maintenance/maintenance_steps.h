#pragma once
// The three steps of the daily run, each announced by a progress line on the local
// screen.
struct Game;

namespace store {
class Store;
}

namespace maintenance {

class ReportFile;

// Reactors charge every ship; destroyed ships get a day closer to rebuilding.
void UpdateUsers(Game& g);
// Every port and colony lives one day, then the settlers migrate; the day's report goes
// to `report`.
void UpdateColonies(Game& g, ReportFile& report);
// Fatal unless the files the trimming builds can be made, so a run that could not
// finish stops before it changes anything.
void CheckLogFiles(store::Store& s);
// NEWS.VTL keeps its last lines, USERNEWS.VTL the personal news still to be shown.
void TrimLogs(Game& g);

}  // namespace maintenance
