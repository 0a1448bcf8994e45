#pragma once
// The sysop's daily run (first parameter /M).
#include <string>
#include <vector>

namespace visit {
struct Game;
}

namespace maintenance {

// What a start of the daily run did.
struct MaintenanceOutcome {
  // For standard output and the log: a summary line per day done, or the line that
  // says why /ONCE did nothing.
  std::vector<std::string> lines;
  // Why nothing was done (another run holds the lock); empty when all went well.
  std::string failure;
};

// One day for the whole game: a day a killed run left unfinished is finished, else a new
// one is done.
MaintenanceOutcome RunMaintenance(visit::Game& g);
// The same, but at most one day for each date: refused when today's day is done; a day
// left unfinished on an earlier date is finished first, then today's is done.
MaintenanceOutcome RunMaintenanceOnce(visit::Game& g);

}  // namespace maintenance
