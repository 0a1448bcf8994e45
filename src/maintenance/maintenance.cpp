#include "maintenance/maintenance.h"

#include "doorkit/door.h"
#include "maintenance/league_score.h"
#include "maintenance/maintenance_lock.h"
#include "maintenance/maintenance_steps.h"
#include "maintenance/production_report.h"
#include "maintenance/worth_history_update.h"
#include "store/store.h"
#include "visit/game.h"

namespace maintenance {

std::string RunMaintenance(Game& g) {
  doorkit::Door& door = g.door;
  const auto lock = MaintenanceLock::Acquire(g.store.PathOf(kMaintenanceLockFile));
  if (!lock) {
    const std::string why = "Maintenance is already running in this game directory.";
    door.LocalWriteLine(why);
    door.Flush();
    return why;
  }
  door.ClearScreen();
  door.LocalSetColor(2);
  door.LocalWriteLine("Performing Maintenance");
  door.LocalWriteLine("----------------------");
  door.LocalSetColor(15);
  // Everything the run writes besides the records is made first: a run that cannot
  // finish stops with nothing credited twice at the rerun.
  ReportFile report(g.store);
  CheckLogFiles(g.store);
  UpdateUsers(g);
  UpdateColonies(g, report);
  TrimLogs(g);
  RecordWorthHistory(g);
  SendLeagueScore(g);
  door.Flush();
  return {};
}

}  // namespace maintenance
