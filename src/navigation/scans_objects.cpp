// The scans of one planet, port, drone or ship in a sector.
#include "navigation/scans_objects.h"

#include <array>
#include <initializer_list>
#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "equipment/device_listing.h"
#include "planets/colonise.h"
#include "planets/planet_menu.h"
#include "store/store.h"
#include "trade/port_listing.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"
#include "visit/sector_batch.h"

namespace navigation {
namespace {
using visit::FormatNumber;
// Whether the freshly read sector has one of the flags; without, says so.
bool Holds(visit::Game& g, int sector, std::initializer_list<int> flags, std::string_view refusal) {
  // Refreshing comes before the test so that flags changed by another node count. One matching
  // flag is enough.
  g.store.RefreshSector(sector);
  for (const int flag : flags)
    if (g.store.SectorHas(sector, flag)) return true;
  visit::Refuse(g.door, refusal);
  return false;
}
}  // namespace

std::vector<int> OtherPlayersIn(store::Store& store, int sector) {
  std::vector<int> players;
  // Has to live until the loop is done: it lets all the PlayerSector calls answer from a single
  // look at the table, so positions from before and after another node's move are not mixed.
  visit::PlayerSectorBatch batch(store);
  for (int p = 1; p <= store::kPlayerCount; ++p)
    if (p != store.currentPlayer && store.PlayerSector(p) == sector) players.push_back(p);
  return players;
}

// Ports and colonies are both read as a ColonyRecord under the sector's number, so one view serves
// either. The devices are listed after it, cloaks included.
void PlanetScan(visit::Game& g, int sector) {
  doorkit::Door& door = g.door;
  store::Store& store = g.store;
  visit::ShowHeading(door, "<Planet Scan>");
  door.WriteLine("");
  if (!Holds(g, sector, {store::kFlagPort, store::kFlagColony}, "There is no planet here!")) return;
  store::ColonyRecord colony;
  store.ReadColony(sector, colony);
  planets::ShowColonyView(g, colony);
  door.WriteLine("");
  equipment::ShowColonyDevices(g, colony);
}

// Reads the record without testing a flag, because production figures can be shown for a sector
// that has no colony yet. That is why the menu lists this scan without a condition.
void SuitabilityScan(visit::Game& g, int sector) {
  visit::ShowHeading(g.door, "<Suitability Scan>");
  store::ColonyRecord planet;
  g.store.ReadColony(sector, planet);
  planets::ShowPreScan(g, planet);
  g.door.SetColor(g.door.DefaultColor());
}

void PortScan(visit::Game& g, int sector) {
  doorkit::Door& door = g.door;
  store::Store& store = g.store;
  visit::ShowHeading(door, "<Port Scan>");
  store.RefreshSector(sector);
  if (!store.SectorHas(sector, store::kFlagPort)) {
    // Written for the refusal only; the port listing brings its own blank line after the heading.
    door.WriteLine("");
    visit::Refuse(door, "There is no port in this sector!");
    return;
  }
  store::ColonyRecord port;
  store.ReadColony(sector, port);
  trade::ShowPortListing(g, port);
}

// Collects the ships once, then offers them one by one until a Y. Any other answer, an empty one
// included, moves on to the next ship.
void UserScan(visit::Game& g, int sector) {
  doorkit::Door& door = g.door;
  store::Store& store = g.store;
  visit::ShowHeading(door, "<User Scan>");
  door.WriteLine("");
  const std::vector<int> players = OtherPlayersIn(store, sector);
  for (const int p : players) {
    store::PlayerRecord rec;
    store.ReadPlayer(p, rec);
    const std::string prompt = "Scan " + doorkit::ProperName(rec.alias.str()) + " (Y/N) ? ";
    if (visit::AskUpper(door, prompt, 3) == "Y") {
      equipment::ShowShipInfo(g, p, rec);
      return;
    }
  }
  // Tests the list and not the answers, so declining every ship ends without a message.
  if (players.empty()) visit::Refuse(door, "There isn't anyone to scan here.");
}

}  // namespace navigation
