// The colonies' day in two passes over every port and colony: their own economy first,
// then the migration, which needs the totals of all of them. Both passes work on copies
// in memory; the report and the records are written only once the whole day is known,
// so a run that stops early leaves no colony half a day ahead of the others.
#include <string>
#include <vector>

#include "doorkit/door.h"
#include "maintenance/colony_economy.h"
#include "maintenance/maintenance_steps.h"
#include "maintenance/production_report.h"
#include "maintenance/race_purchases.h"
#include "store/game_text.h"
#include "store/store.h"
#include "visit/game.h"

namespace maintenance {
namespace {

struct Colony {
  int sector = 0;
  store::ColonyRecord rec;
};

// The sector being worked on, written over itself behind the progress line.
class SectorCounter {
 public:
  static constexpr int kColumn = 22;

  // Right after the progress line: back up onto it.
  explicit SectorCounter(doorkit::Door& door) : door_(door), row_(door.screen().CursorRow() - 1) {
    door_.screen().GotoXY(kColumn, row_);
  }
  void Show(int sector, const char* tail) {
    door_.screen().GotoXY(kColumn, row_);
    door_.LocalWrite("(at " + std::to_string(sector) + ")" + tail);
    door_.Flush();
  }

 private:
  doorkit::Door& door_;
  int row_;
};

// Polls once, then looks at every sector without polling again.
class SectorBatch {
 public:
  explicit SectorBatch(store::Store& s) : store_(s) {
    store_.PollSectorChanges();
    store_.batchSectors = true;
  }
  ~SectorBatch() { store_.batchSectors = false; }
  SectorBatch(const SectorBatch&) = delete;
  SectorBatch& operator=(const SectorBatch&) = delete;

 private:
  store::Store& store_;
};

std::vector<int> ColonySectors(store::Store& s) {
  SectorBatch batch(s);
  std::vector<int> sectors;
  for (int n = 1; n <= store::kSectorCount; ++n) {
    s.RefreshSector(n);
    if (s.SectorHas(n, store::kFlagPort) || s.SectorHas(n, store::kFlagColony)) sectors.push_back(n);
  }
  return sectors;
}

void LiveOneDay(Colony& colony, ProductionReport& report) {
  store::ColonyRecord& rec = colony.rec;
  const ColonyDay day = ConsumeProduceAndEarn(rec);
  report.ColonyFigures(rec, day);
  DeviceProduction(rec, report);
  if (IsRaceOwned(rec)) {
    BuildRaceFactories(rec);
    AutomaticPurchases(rec, report);
  }
}

}  // namespace

void UpdateColonies(Game& g) {
  store::ShowProgress(g.door, "Updating colonies");
  SectorCounter counter(g.door);
  ReportFile file(g.store);
  ProductionReport report;
  std::vector<Colony> colonies;
  long double totalColonists = 0;
  long double totalAttraction = 0;
  for (const int n : ColonySectors(g.store)) {
    counter.Show(n, " ");
    Colony& colony = colonies.emplace_back();
    colony.sector = n;
    report.SectorHeading(n);
    g.store.ReadColony(n, colony.rec);
    LiveOneDay(colony, report);
    totalColonists += static_cast<long double>(colony.rec.colonists);
    totalAttraction += Attraction(colony.rec);
  }
  totalColonists *= 1 + kPopulationGrowth;

  for (Colony& colony : colonies) {
    counter.Show(colony.sector, "  ");
    report.Migration(colony.sector, Migrate(colony.rec, totalColonists, totalAttraction));
  }
  file.Write(report);
  for (const Colony& colony : colonies) g.store.WriteColony(colony.sector, colony.rec);
  g.door.LocalWriteLine("");
}

}  // namespace maintenance
