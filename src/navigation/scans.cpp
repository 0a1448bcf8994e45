// The main command S: the sensors' view of the neighbouring sectors.
#include "navigation/scans.h"

#include "store/store.h"
#include "visit/game.h"
#include "visit/sector_view.h"

namespace navigation {

void SensorScan(visit::Game& g) { visit::SensorScan(g, g.store.currentSector, false); }

}  // namespace navigation
