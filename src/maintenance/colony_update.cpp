// The colonies' day in two passes over every port and colony. The first works on copies
// and only adds up the totals every share of the settlers depends on; the second gives
// each colony its whole day, economy and migration, in one record transaction on the
// fresh record, so a colony is never half a day ahead and a player's change made
// meanwhile (a sale, a transfer) is kept. A colony nobody changed in between takes the
// day the first pass worked out.
#include <string>
#include <vector>

#include "doorkit/door.h"
#include "maintenance/colony_days.h"
#include "maintenance/colony_economy.h"
#include "maintenance/maintenance_steps.h"
#include "maintenance/production_report.h"
#include "store/game_text.h"
#include "store/store.h"
#include "visit/game.h"

namespace maintenance {
namespace {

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

}  // namespace

void UpdateColonies(Game& g, ReportFile& file) {
  store::ShowProgress(g.door, "Updating colonies");
  SectorCounter counter(g.door);
  const std::vector<int> sectors = ColonySectors(g.store);
  long double totalColonists = 0;
  long double totalAttraction = 0;
  std::vector<bool> listed(store::kSectorCount + 1, false);
  for (const int n : sectors) listed[std::size_t(n)] = true;
  ColonyDays planned(sectors.size());
  g.store.ScanColonies(
      1, store::kSectorCount,
      [&](int n, const store::ColonyRecord& read) {
        counter.Show(n, " ");
        const store::ColonyRecord& rec = planned.Plan(n, read);
        totalColonists += static_cast<long double>(rec.colonists);
        totalAttraction += Attraction(rec);
      },
      [&listed](int n) { return listed[std::size_t(n)]; });
  totalColonists *= 1 + kPopulationGrowth;

  ProductionReport migration;
  for (const int n : sectors) {
    counter.Show(n, "  ");
    g.store.UpdateColony(n, [&](store::ColonyRecord& rec) {
      planned.Live(n, rec);
      migration.Migration(n, Migrate(rec, totalColonists, totalAttraction));
    });
  }
  file.Write({planned.Report(), migration.text()});
  g.door.LocalWriteLine("");
}

}  // namespace maintenance
