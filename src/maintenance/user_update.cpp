#include "maintenance/daily_run_file.h"
#include "maintenance/maintenance_steps.h"
#include "planets/planet_figures.h"
#include "store/game_text.h"
#include "store/store.h"
#include "visit/game.h"
#include "visit/ship_stats.h"

namespace maintenance {
namespace {

constexpr std::int16_t kHasShip = 1;

// Every reactor value of the ship, disabled reactors included.
store::Comp ReactorOutput(const store::PlayerRecord& rec) {
  store::Comp energy = 0;
  for (const store::DeviceSlot& slot : rec.devices) {
    if (slot.kind == 0) continue;
    for (int j = 1; j <= 6; ++j)
      if (visit::FunctionCode(slot, j) == visit::kCodeEnergyProduction)
        energy = planets::AddComps(energy, slot.values[static_cast<std::size_t>(j - 1)]);
  }
  return energy;
}

}  // namespace

void UpdateUsers(visit::Game& g, DailyRunFile& day) {
  store::ShowProgress(g.door, "Updating users");
  int first = 1;
  if (const int inHand = day.state().item; inHand > 0) {
    store::PlayerRecord rec;
    g.store.ReadPlayer(inHand, rec);
    first = inHand + (day.StepWritten(EncodedBytes(rec)) ? 1 : 0);
  }
  // Each player as a change to his fresh record: a node playing him meanwhile keeps
  // what it did, and the day's energy stays too.
  for (int n = first; n <= store::kPlayerCount; ++n)
    g.store.UpdatePlayer(n, [&day, n](store::PlayerRecord& rec) {
      if (rec.inUse != 1) return false;
      day.SaveStep(n, EncodedBytes(rec));
      rec.energy = planets::AddComps(rec.energy, ReactorOutput(rec));
      if ((rec.shipFlags & kHasShip) == 0 && rec.daysSinceLoss < INT16_MAX) ++rec.daysSinceLoss;
      return true;
    });
}

}  // namespace maintenance
