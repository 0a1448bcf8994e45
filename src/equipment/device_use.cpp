/*
 * Runs the Use Device loop for the ship and for colonies, and gives the device dialogues their
 * access to the stored slots. A chosen number becomes a DevicePlace, the slot is read and checked,
 * and the dialogue for its kind takes over. The dialogues come back here to read the slot again or
 * to change it. Sector 0 stands for the ship throughout, so one loop and one pair of access
 * functions serve both. No slot is kept from one choice to the next.
 */
#include "equipment/device_use.h"

#include <cstddef>
#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "equipment/device_listing.h"
#include "equipment/device_use_dialogs.h"
#include "store/device_catalog.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/ship_stats.h"

namespace equipment {
using visit::kKindCargoHold;
namespace {

constexpr int kKindBarracks = 6;
constexpr int kKindPortLink = 8;
constexpr int kKindSensorBeacon = 9;

// Only kinds with a dialogue have a case. A usable kind without one would return to the prompt in
// silence, so a new usable device needs an entry here.
void RunDialog(visit::Game& g, int kind, const DevicePlace& place) {
  switch (kind) {
    case kKindCargoHold: CargoHoldDialog(g, place); break;
    case kKindBarracks: BarracksDialog(g); break;
    case kKindPortLink: PortLinkDialog(g, place); break;
    case kKindSensorBeacon: SensorBeaconDialog(g, place); break;
    default: break;
  }
}

// Why slot cannot be operated, or nullptr when it can.
const char* Refusal(const store::DeviceSlot& slot) {
  // The order matters: an empty slot is turned away before its kind is looked up, and a damaged
  // device is reported as damaged even if it could not be operated anyway.
  if (slot.kind == 0) return "Activate what???";
  if (slot.disabled != 0) return "That device is damaged.";
  if (store::Kind(slot.kind).usable == 0) return "This device is active all the time!";
  return nullptr;
}

bool HasShip(const store::PlayerRecord& rec) { return (rec.shipFlags & 1) != 0; }

// The one loop of both commands; `colonySector` is 0 for the ship. Each choice looks at
// the record as it is then.
void UseDevices(visit::Game& g, int colonySector) {
  doorkit::Door& door = g.door;
  store::Store& s = g.store;
  const bool onShip = colonySector == 0;
  const int slotCount = onShip ? store::kShipSlots : store::kColonySlots;
  for (;;) {
    door.SetColor(3);
    door.WriteLine("");
    const std::string answer =
        visit::AskUpper(door, "Device number to use, [L] to list, or [Q] to quit ? ", 3);
    if (answer == "Q") return;
    if (answer == "L") {
      visit::ShowHeading(door, "<List>");
      door.WriteLine("");
      if (onShip) {
        s.LoadCurrentPlayer();
        ShowShipDevices(g, s.player);
      } else {
        store::ColonyRecord colony;
        s.ReadColony(colonySector, colony);
        ShowColonyDevices(g, colony);
      }
      continue;
    }
    const int n = doorkit::ParseNumber(answer);
    // Answers outside the slots, and text that is no number, just bring the prompt back. The check
    // also guards the subtraction below: slot 5 becomes index 4, and 0 never gets that far.
    if (n < 1 || n > slotCount) continue;
    const DevicePlace place{colonySector, static_cast<std::size_t>(n - 1)};
    const store::DeviceSlot slot = ReadDevice(g, place);
    if (const char* refusal = Refusal(slot)) {
      visit::Refuse(door, refusal);
      continue;
    }
    RunDialog(g, slot.kind, place);
    if (onShip && s.currentSector == 0) return;  // the ship was lost while docked
  }
}

}  // namespace

store::DeviceSlot ReadDevice(visit::Game& g, const DevicePlace& place) {
  if (place.onShip()) {
    g.store.LoadCurrentPlayer();
    return g.store.player.devices.at(place.index);
  }
  store::ColonyRecord colony;
  g.store.ReadColony(place.colonySector, colony);
  return colony.devices.at(place.index);
}

bool ChangeDevice(visit::Game& g, const DevicePlace& place, int kind,
                  const std::function<bool(store::DeviceSlot&, store::PlayerRecord*)>& change) {
  store::Store& s = g.store;
  // The slot is tested again inside the update, because the record may have changed while the
  // caller was answering, for instance if the device was damaged or replaced.
  auto usable = [kind](const store::DeviceSlot& slot) { return slot.kind == kind && slot.disabled == 0; };
  if (place.onShip())
    return s.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
      store::DeviceSlot& slot = player.devices.at(place.index);
      // The change comes last in the chain, so it runs only after the ship and the slot have
      // passed; a false from any part stops the write.
      return HasShip(player) && usable(slot) && change(slot, &player);
    });
  return s.UpdateColony(place.colonySector, [&](store::ColonyRecord& colony) {
    store::DeviceSlot& slot = colony.devices.at(place.index);
    return colony.owner == s.currentPlayer && usable(slot) && change(slot, nullptr);
  });
}

// The range is tested on the wide value before it is narrowed to int, so a stored 70000 gives 0
// instead of some other number.
int PointedSector(const store::DeviceSlot& slot) {
  const store::Comp v = slot.values[0];
  return v >= 1 && v <= store::kSectorCount ? static_cast<int>(v) : 0;
}

void ShowDone(visit::Game& g) {
  g.door.SetColor(10);
  g.door.WriteLine("Done.");
  g.door.SetColor(g.door.DefaultColor());
}

void UseDevice(visit::Game& g) { UseDevices(g, 0); }

void UseColonyDevice(visit::Game& g, int sector) { UseDevices(g, sector); }

}  // namespace equipment
