#pragma once
#include <cstddef>
// The three steps of the daily run, each announced by a progress line on the local
// screen.
namespace visit {
struct Game;
}

namespace store {
class Store;
}

namespace maintenance {

class ReportFile;
class DailyRunFile;

// Each step goes on from where `day` says a killed run stopped, and names each record
// there before it writes it.
// Reactors charge every ship; destroyed ships get a day closer to rebuilding.
void UpdateUsers(visit::Game& g, DailyRunFile& day);
// Every port and colony lives one day, then the settlers migrate; the day's report goes
// to `report`. The totals the settlers follow are kept in `day` once worked out.
void UpdateColonies(visit::Game& g, ReportFile& report, DailyRunFile& day);
// Fatal unless the files the trimming builds can be made, so a run that could not
// finish stops before it changes anything.
void CheckLogFiles(store::Store& s);
// NEWS.VTL keeps its last lines, USERNEWS.VTL the personal news still to be shown.
// Returns the lines NEWS.VTL kept (0 when there is none).
std::size_t TrimLogs(visit::Game& g);

}  // namespace maintenance
