// The colonies' day in two passes over every port and colony. The first works on copies
// and only adds up the totals every share of the settlers depends on; the second gives
// each colony its whole day, economy and migration, in one record transaction on the
// fresh record, so a colony is never half a day ahead and a player's change made
// meanwhile (a sale, a transfer) is kept. A colony nobody changed in between takes the
// day the first pass worked out. A start after a kill skips the first pass: the totals
// and the colonies' order are kept in DAILY.VTL, and the colonies done keep their day:
// each batch's colonies and the count done are one atomic unit.
#include <algorithm>
#include <string>
#include <vector>

#include "doorkit/door.h"
#include "doorkit/local_screen.h"
#include "maintenance/colony_days.h"
#include "maintenance/colony_economy.h"
#include "maintenance/daily_run_file.h"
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

// Colonies given their day in one unit: their records, their values and the count done
// go out through one journal entry, and the batch holds their locks for about a
// millisecond.
constexpr std::size_t kBatch = 64;

// Every port and colony, and the number of drones, from the sector table.
std::vector<int> ColonySectors(store::Store& s, int& drones) {
  SectorBatch batch(s);
  std::vector<int> sectors;
  drones = 0;
  for (int n = 1; n <= store::kSectorCount; ++n) {
    s.RefreshSector(n);
    if (s.SectorHas(n, store::kFlagPort) || s.SectorHas(n, store::kFlagColony)) sectors.push_back(n);
    if (s.SectorHas(n, store::kFlagDrone)) ++drones;
  }
  return sectors;
}

// The first pass: the totals every share of the settlers depends on, kept in `day` so
// a start after a kill shares them out the same way.
void WorkOutTotals(visit::Game& g, SectorCounter& counter, ColonyDays& planned, DailyRunState& day) {
  std::vector<bool> listed(store::kSectorCount + 1, false);
  for (const int n : day.sectors) listed[std::size_t(n)] = true;
  long double totalColonists = 0;
  long double totalAttraction = 0;
  g.store.ScanColonies(
      1, store::kSectorCount,
      [&](int n, const store::ColonyRecord& read) {
        counter.Show(n, " ");
        const store::ColonyRecord& rec = planned.Plan(n, read);
        totalColonists += static_cast<long double>(rec.colonists);
        totalAttraction += Attraction(rec);
      },
      [&listed](int n) { return listed[std::size_t(n)]; });
  day.totalColonists = totalColonists * (1 + kPopulationGrowth);
  day.totalAttraction = totalAttraction;
}

}  // namespace

void UpdateColonies(visit::Game& g, ReportFile& file, DailyRunFile& day) {
  store::ShowProgress(g.door, "Updating colonies");
  SectorCounter counter(g.door);
  DailyRunState& state = day.state();
  if (state.stage == Stage::kColonyTotals) state.sectors = ColonySectors(g.store, state.drones);
  ColonyDays planned(state.sectors.size());
  std::size_t first = 0;
  if (state.stage == Stage::kColonyTotals) {
    WorkOutTotals(g, counter, planned, state);
    state.stage = Stage::kColonies;
    state.item = 0;
    day.Save();
  } else {
    first = std::size_t(state.item);
  }

  ProductionReport migration;
  for (std::size_t i = first; i < state.sectors.size();) {
    const std::size_t end = std::min(i + kBatch, state.sectors.size());
    counter.Show(state.sectors[i], "  ");
    g.store.Unit([&] {
      for (std::size_t k = i; k < end; ++k) {
        const int n = state.sectors[k];
        g.store.UpdateColony(n, [&](store::ColonyRecord& rec) {
          planned.Live(n, rec);
          migration.Migration(n, Migrate(rec, state.totalColonists, state.totalAttraction));
        });
      }
      day.SaveColoniesDone(g.store, static_cast<int>(end));
    });
    i = end;
  }
  file.Write({planned.Report(), migration.text()});
  g.door.LocalWriteLine("");
}

}  // namespace maintenance
