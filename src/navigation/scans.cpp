// The sensor scan: the full sector views of a sector's warp targets between two bracket
// lines, as if the player stood in each of them.
#include "navigation/scans.h"

#include <string>

#include "doorkit/door.h"
#include "equipment/ship_stats.h"
#include "navigation/sector_view.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace navigation {
namespace {
constexpr std::uint8_t kBracketColor = 9;

void ShowBracket(doorkit::Door& door) {
  door.SetColor(kBracketColor);
  door.WriteLine("[" + std::string(50, '-') + "]");
}
}  // namespace

void SensorScan(Game& g) { SensorScan(g, g.store.currentSector, false); }

void SensorScan(Game& g, int sector, bool forced) {
  doorkit::Door& door = g.door;
  store::Store& store = g.store;
  visit::ShowHeading(door, "<Sensors>");
  door.SetColor(door.DefaultColor());
  door.WriteLine("");
  if (!forced && !equipment::HasWorkingDevice(store, store.currentPlayer, equipment::kCodeSensor)) {
    visit::Refuse(door, "You have no functional sensor device!");
    return;
  }
  store.RefreshSector(sector);
  ShowBracket(door);
  if (forced) navigation::ShowSector(g, sector);
  // A copy: the views refresh sectors, and another node may rewrite this one meanwhile.
  const auto warps = store.Sector(sector).warps;
  for (const std::int16_t warp : warps)
    if (warp != 0) navigation::ShowSector(g, warp);
  door.SetColor(kBracketColor);
  door.WriteLine("");
  ShowBracket(door);
  door.SetColor(door.DefaultColor());
}

}  // namespace navigation
