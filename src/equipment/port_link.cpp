// Docking at a distant port through the link, and pointing the link at this sector's port.
#include <cstdint>
#include <string>

#include "doorkit/door.h"
#include "equipment/device_use_dialogs.h"
#include "equipment/sol_menu.h"
#include "store/store.h"
#include "trade/port_trading.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace equipment {
namespace {

constexpr int kKindPortLink = 8;

// The ship docks as if it were in the linked sector and is back home afterwards, also
// when the visit ends during the dock. A ship the dock moved (towed, or lost and so in
// no sector) stays where the dock left it.
class VisitSector {
 public:
  VisitSector(store::Store& s, int sector)
      : store_(s), home_(s.currentSector), visited_(static_cast<std::int16_t>(sector)) {
    s.currentSector = visited_;
  }
  ~VisitSector() {
    if (store_.currentSector == visited_) store_.currentSector = home_;
  }
  VisitSector(const VisitSector&) = delete;
  VisitSector& operator=(const VisitSector&) = delete;

 private:
  store::Store& store_;
  std::int16_t home_;
  std::int16_t visited_;
};

void DockThroughLink(visit::Game& g, const DevicePlace& place) {
  const int linked = PointedSector(ReadDevice(g, place));
  if (linked == 0) {
    visit::Refuse(g.door, "The port link is not set yet.");
    return;
  }
  // No guard drone stands between the link and the port.
  const VisitSector visit(g.store, linked);
  trade::DockAtPort(g, false, SolMenu);
}

void SetLink(visit::Game& g, const DevicePlace& place) {
  store::Store& s = g.store;
  if (visit::AskUpper(g.door, "Set the port link to the port in this sector (Y/N) ? ", 2) != "Y")
    return;
  s.RefreshSector(s.currentSector);
  if (!s.SectorHas(s.currentSector, store::kFlagPort)) {
    visit::Refuse(g.door, "There is no port in this sector!");
    return;
  }
  const int sector = s.currentSector;
  if (ChangeDevice(g, place, kKindPortLink, [sector](store::DeviceSlot& slot, store::PlayerRecord*) {
        slot.values[0] = sector;
        return true;
      }))
    ShowDone(g);
}

}  // namespace

void PortLinkDialog(visit::Game& g, const DevicePlace& place) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Port Link>");
  const std::string answer =
      visit::AskUpper(door, "[D]ock through port link or [S]et port link ? ", 2);
  if (answer == "D")
    DockThroughLink(g, place);
  else if (answer == "S")
    SetLink(g, place);
  door.SetColor(door.DefaultColor());
}

}  // namespace equipment
