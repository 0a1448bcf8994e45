#include "equipment/device_use.h"

#include <cstddef>
#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/device_catalog.h"
#include "equipment/device_listing.h"
#include "equipment/device_use_dialogs.h"
#include "equipment/ship_stats.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace equipment {
namespace {

constexpr int kKindBarracks = 6;
constexpr int kKindPortLink = 8;
constexpr int kKindSensorBeacon = 9;

void RunDialog(Game& g, store::DeviceSlot& slot, bool onShip) {
  switch (slot.kind) {
    case kKindCargoHold: CargoHoldDialog(g, slot, onShip); break;
    case kKindBarracks: BarracksDialog(g); break;
    case kKindPortLink: PortLinkDialog(g, slot); break;
    case kKindSensorBeacon: SensorBeaconDialog(g, slot); break;
    default: break;
  }
}

// Why slot cannot be operated, or nullptr when it can.
const char* Refusal(const store::DeviceSlot& slot) {
  if (slot.kind == 0) return "Activate what???";
  if (slot.disabled != 0) return "That device is damaged.";
  if (store::Kind(slot.kind).usable == 0) return "This device is active all the time!";
  return nullptr;
}

// The one loop of both commands; `colony` is null for the ship. The ship's record is
// re-read before a device is chosen and saved after its dialogue.
void UseDevices(Game& g, store::ColonyRecord* colony) {
  doorkit::Door& door = g.door;
  store::Store& s = g.store;
  const bool onShip = colony == nullptr;
  const int slotCount = onShip ? store::kShipSlots : store::kColonySlots;
  for (;;) {
    door.SetColor(3);
    door.WriteLine("");
    const std::string answer =
        visit::AskUpper(door, "Device number to use, [L] to list, or [Q] to quit ? ", 3);
    if (answer == "Q") return;
    if (answer == "L") {
      visit::ShowHeading(door, "<List>");
      if (onShip) s.LoadCurrentPlayer();
      door.WriteLine("");
      if (onShip)
        ShowShipDevices(g, s.player);
      else
        ShowColonyDevices(g, *colony);
      continue;
    }
    const int n = doorkit::ParseNumber(answer);
    if (n < 1 || n > slotCount) continue;
    if (onShip) s.LoadCurrentPlayer();
    store::DeviceSlot& slot =
        (onShip ? s.player.devices.data() : colony->devices.data())[static_cast<std::size_t>(n - 1)];
    if (const char* refusal = Refusal(slot)) {
      visit::Refuse(door, refusal);
      continue;
    }
    RunDialog(g, slot, onShip);
    if (!onShip) continue;
    s.SaveCurrentPlayer();
    if (s.currentSector == 0) return;  // the ship was lost while docked
  }
}

}  // namespace

int PointedSector(const store::DeviceSlot& slot) {
  const store::Comp v = slot.values[0];
  return v >= 1 && v <= store::kSectorCount ? static_cast<int>(v) : 0;
}

void ShowDone(Game& g) {
  g.door.SetColor(10);
  g.door.WriteLine("Done.");
  g.door.SetColor(g.door.config.defaultColor);
}

void UseDevice(Game& g) { UseDevices(g, nullptr); }

void UseColonyDevice(Game& g, store::ColonyRecord& colony) { UseDevices(g, &colony); }

}  // namespace equipment
