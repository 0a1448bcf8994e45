// The owner's drones, wherever they stand.
#include "doorkit/door.h"
#include "news/report_table.h"
#include "news/reports.h"
#include "store/store.h"
#include "visit/game.h"
#include "visit/sector_batch.h"

namespace news {

void DroneReport(visit::Game& g) {
  BeginReport(g.door, "<Drone Report>", "Sect  Energy   Torpedo  O", "====  ======== ======== =");
  store::Store& store = g.store;
  bool any = false;
  visit::SectorBatch batch(store);
  for (int n = 1; n <= store::kSectorCount; ++n) {
    // The flag is tested on the refreshed sector, and the drone record is read only where the flag
    // is set.
    store.RefreshSector(n);
    if (!store.SectorHas(n, store::kFlagDrone)) continue;
    store::DroneRecord drone;
    store.ReadDrone(n, drone);
    if (drone.owner != store.currentPlayer) continue;
    // Numbers are right-aligned: sector 17 with 250 energy starts with two blanks, and five more
    // precede the 250 in its column of 8.
    ReportRow(n).Number(drone.energy, 8).Number(drone.torpedoes, 8).Write(g.door);
    any = true;
  }
  EndReport(g.door, any, "You own no drones.");
}

}  // namespace news
