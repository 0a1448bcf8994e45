/*
 * Prints a drone's figures followed by its devices, either from a record the caller holds or after
 * looking the drone up by sector. The scan checks the sector's drone flag before it reads the
 * record and then uses the same display as the owner's view.
 */
#include "drones/drone_scan.h"

#include <string>
#include <string_view>

#include "doorkit/door.h"
#include "equipment/device_listing.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/drone_programs.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace drones {
namespace {

void Figure(doorkit::Door& door, std::string_view label, std::string_view value) {
  door.SetColor(2);
  door.WriteText(label);
  door.SetColor(visit::kAnswerColor);
  door.WriteLine(value);
}

}  // namespace

void ShowDrone(visit::Game& g, const store::DroneRecord& drone) {
  doorkit::Door& door = g.door;
  Figure(door, "Torpedoes: ", visit::FormatNumber(drone.torpedoes));
  Figure(door, "   Energy: ", visit::FormatNumber(drone.energy));
  Figure(door, "  Program: ", visit::ProgramName(drone.program));
  // A fee can stay in the record under another program, so the program decides whether it is
  // shown.
  if (drone.program == visit::kChargeToll)
    Figure(door, "     Toll: ", visit::FormatNumber(drone.tollFee) + " credits");
  door.SetColor(door.DefaultColor());
  door.WriteLine("");
  equipment::ShowDroneDevices(g, drone);
}

void DroneScan(visit::Game& g, int sector) {
  visit::ShowHeading(g.door, "<Drone Scan>");
  g.door.WriteLine("");
  // Another node may have placed or destroyed a drone meanwhile, so the sector is refreshed before
  // its flag is tested.
  g.store.RefreshSector(sector);
  if (!g.store.SectorHas(sector, store::kFlagDrone)) {
    visit::Refuse(g.door, "There is no drone in this sector!");
    return;
  }
  store::DroneRecord drone;
  g.store.ReadDrone(sector, drone);
  ShowDrone(g, drone);
}

}  // namespace drones
