// The sector view drawn after moves, docks and empty command lines, and by the sensors.
#include "visit/sector_view.h"

#include <array>
#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/commodities.h"
#include "store/device_catalog.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/drone_programs.h"
#include "visit/game.h"
#include "visit/numbers.h"
#include "visit/ship_stats.h"
#include "visit/status_tests.h"

namespace visit {
namespace {

constexpr std::uint8_t kBracketColor = 9;

// The line is 52 columns wide, and the bracket colour stays set afterwards.
void ShowBracket(doorkit::Door& door) {
  door.SetColor(kBracketColor);
  door.WriteLine("[" + std::string(50, '-') + "]");
}


void ShowDrone(visit::Game& g, int n) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  store::DroneRecord drone;
  store.ReadDrone(n, drone);
  // A drone the player cannot see leaves no line at all. Whether he is in the same sector is
  // passed on because a sensor scan also draws sectors he is not in.
  if (!DroneVisible(drone, store.currentPlayer, store.player, n == store.currentSector, g.random))
    return;
  std::string line = std::string("Drone: ") + std::string(ProgramName(drone.program));
  if (drone.owner == store.currentPlayer)
    line += ", Belonging to you";
  else
    line += ", Belonging to " + store.PlayerName(drone.owner);
  // A cloak of 20 adds ", Cloaked 20%"; zero adds nothing.
  if (const int cloak = DroneCloak(drone); cloak > 0) line += ", Cloaked " + std::to_string(cloak) + "%";
  door.SetColor(12);
  door.WriteLine(line + ".");
}

// Ports are read with ReadColony into the same record type as colonies; the flag tests in
// ShowSector decide which view is drawn.
void ShowPort(visit::Game& g, int n) {
  store::ColonyRecord port;
  g.store.ReadColony(n, port);
  g.door.SetColor(2);
  g.door.WriteLine("Port: " + port.name.str() + ", Selling: " + store::SellingList(port));
}

void ShowColony(visit::Game& g, int n) {
  store::Store& store = g.store;
  store::ColonyRecord colony;
  store.ReadColony(n, colony);
  // Same rule as for drones: nothing is printed, not even the name, when the colony is not visible
  // to the player.
  if (!ColonyVisible(colony, store.currentPlayer, store.player, n == store.currentSector, g.random))
    return;
  std::string line = "Colony: " + colony.name.str();
  if (const int cloak = ColonyCloak(colony); cloak > 0) line += ", cloaked " + std::to_string(cloak) + "%";
  g.door.SetColor(2);
  g.door.WriteLine(line);
}

// The first label that fits wins, so a ship that is both crippled and defenseless shows as
// crippled. Only a ship that is neither gets its phaser and shield figures, summed over its
// working devices.
std::string ShipLabel(const store::PlayerRecord& rec) {
  if (IsCrippled(rec)) return " [crippled]";
  if (IsDefenseless(rec)) return " [defenseless]";
  const store::Comp phaser = DeviceCapability(rec.devices, kCodeBlast,
                                                         store::kPlaceShip);
  const store::Comp shield = DeviceCapability(rec.devices, kCodeShield,
                                                         store::kPlaceShip);
  return " with " + FormatNumber(phaser) + " phaser and " + FormatNumber(shield) + " shield.";
}

// Clears the batch switch however the loop ends.
struct PlayerSectorBatch {
  explicit PlayerSectorBatch(store::Store& s) : store(s) { store.batchPlayerSectors = true; }
  ~PlayerSectorBatch() { store.batchPlayerSectors = false; }
  PlayerSectorBatch(const PlayerSectorBatch&) = delete;
  PlayerSectorBatch& operator=(const PlayerSectorBatch&) = delete;
  store::Store& store;
};

void ShowOtherPlayers(visit::Game& g, int n) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  // The poll comes before the batch holds the table, so the loop starts from current positions and
  // then sees them unchanged.
  store.PollUserSectorChanges();
  PlayerSectorBatch batch(store);
  bool headed = false;
  for (int p = 1; p <= store::kPlayerCount; ++p) {
    // The position table is asked first, so a player record is read only for ships that are really
    // in this sector.
    if (p == store.currentPlayer || store.PlayerSector(p) != n) continue;
    store::PlayerRecord rec;
    store.ReadPlayer(p, rec);
    // The heading waits for the first match, so a sector with no other ships shows none.
    if (!headed) {
      door.SetColor(2);
      door.WriteLine("Other Players:");
      headed = true;
    }
    door.SetColor(4);
    door.WriteLine("    " + doorkit::ProperName(rec.alias.str()) + ShipLabel(rec));
  }
}

void ShowWarps(visit::Game& g, int n) {
  std::string warps;
  for (const std::int16_t warp : g.store.Sector(n).warps) {
    // Zero marks an unused slot and may stand between used ones: 12, 0, 1999 prints as "12, 1999".
    if (warp == 0) continue;
    if (!warps.empty()) warps += ", ";
    warps += std::to_string(warp);
  }
  g.door.SetColor(2);
  g.door.WriteLine("Warps lead to: " + warps);
}

}  // namespace

void ShowSector(visit::Game& g, int n) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  // The flags and warps below come from the in-memory sector, so it is refreshed before they are
  // read.
  store.RefreshSector(n);
  // The drone and colony visibility tests take `store.player`, so the viewer's own record is
  // loaded before they run.
  store.LoadCurrentPlayer();
  door.WriteLine("");
  door.SetColor(10);
  door.WriteLine("System: " + std::to_string(n));
  if (store.SectorHas(n, store::kFlagDrone)) ShowDrone(g, n);
  if (store.SectorHas(n, store::kFlagPort)) ShowPort(g, n);
  if (store.SectorHas(n, store::kFlagColony)) ShowColony(g, n);
  ShowOtherPlayers(g, n);
  ShowWarps(g, n);
  door.SetColor(door.DefaultColor());
}

void SensorScan(visit::Game& g, int sector, bool forced) {
  doorkit::Door& door = g.door;
  store::Store& store = g.store;
  ShowHeading(door, "<Sensors>");
  door.SetColor(door.DefaultColor());
  door.WriteLine("");
  // The short-circuit keeps a forced scan from reading the player's record for a sensor it does
  // not need.
  if (!forced && !HasWorkingDevice(store, store.currentPlayer, kCodeSensor)) {
    Refuse(door, "You have no functional sensor device!");
    return;
  }
  // An unforced scan does not draw `sector` itself, so without this refresh its warps could be
  // read from an outdated copy.
  store.RefreshSector(sector);
  ShowBracket(door);
  if (forced) ShowSector(g, sector);
  // A copy: the views refresh sectors, and another node may rewrite this one meanwhile.
  const auto warps = store.Sector(sector).warps;
  // Each neighbour gets the full ShowSector view, in warp slot order, with empty slots skipped.
  for (const std::int16_t warp : warps)
    if (warp != 0) ShowSector(g, warp);
  door.SetColor(kBracketColor);
  door.WriteLine("");
  ShowBracket(door);
  door.SetColor(door.DefaultColor());
}

}  // namespace visit
