#include "maintenance/maintenance.h"

#include "doorkit/door.h"
#include "maintenance/maintenance_steps.h"
#include "visit/game.h"

namespace maintenance {

void RunMaintenance(Game& g) {
  doorkit::Door& door = g.door;
  door.ClearScreen();
  door.LocalSetColor(2);
  door.LocalWriteLine("Performing Maintenance");
  door.LocalWriteLine("----------------------");
  door.LocalSetColor(15);
  UpdateUsers(g);
  UpdateColonies(g);
  TrimLogs(g);
  door.Flush();
}

}  // namespace maintenance
