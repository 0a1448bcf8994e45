// Devices moved whole (kind, class, values, damage) between ship and planet.
#include <algorithm>
#include <functional>
#include <span>
#include <string>

#include "doorkit/door.h"
#include "equipment/device_listing.h"
#include "planets/colony_change.h"
#include "planets/planet_menu.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace planets {
namespace {

using store::DeviceSlot;

struct MoveTexts {
  const char* prompt;
  const char* emptySource;
  const char* noRoom;
};

constexpr MoveTexts kDrop = {"Device num to drop, [L] to list, or [Q] to quit ? ", "Drop what ?",
                             "There is no room on the planet!"};
constexpr MoveTexts kGet = {"Device num to get, [L] to list, or [Q] to quit ? ", "Get what ?",
                            "There is no room on your ship!"};

DeviceSlot* FirstEmpty(std::span<DeviceSlot> slots) {
  auto it = std::find_if(slots.begin(), slots.end(), [](const DeviceSlot& s) { return s.kind == 0; });
  return it == slots.end() ? nullptr : &*it;
}

// Picks the moving side's slots out of the fresh colony and ship.
using Sides = std::function<std::span<DeviceSlot>(store::ColonyRecord&, store::PlayerRecord&)>;

// The shared loop; every move is made on the colony and ship as they are then. `list`
// shows the source.
void MoveDevices(Game& g, int sector, const MoveTexts& texts, std::size_t sourceSize,
                 const Sides& source, const Sides& destination, const std::function<void()>& list) {
  doorkit::Door& door = g.door;
  for (;;) {
    door.WriteLine("");
    const std::string answer = visit::AskUpper(door, texts.prompt, 3);
    if (answer == "Q") return;
    if (answer == "L") {
      list();
      continue;
    }
    const store::Comp n = visit::ParseComp(answer);
    if (n < 1 || n > static_cast<store::Comp>(sourceSize)) continue;
    const char* refusal = nullptr;
    const bool moved =
        ChangeColonyAndShip(g, sector, [&](store::ColonyRecord& colony, store::PlayerRecord& player) {
          DeviceSlot& from = source(colony, player)[static_cast<std::size_t>(n - 1)];
          DeviceSlot* to = FirstEmpty(destination(colony, player));
          refusal = from.kind == 0 ? texts.emptySource : to == nullptr ? texts.noRoom : nullptr;
          if (refusal != nullptr) return false;
          *to = from;
          from = DeviceSlot{};
          return true;
        });
    if (refusal != nullptr) {
      visit::Refuse(door, refusal);
      continue;
    }
    if (!moved) return;
    door.SetColor(3);
    door.WriteLine("<Done>");
  }
}

std::span<DeviceSlot> ShipSlots(store::ColonyRecord&, store::PlayerRecord& player) {
  return player.devices;
}
std::span<DeviceSlot> PlanetSlots(store::ColonyRecord& colony, store::PlayerRecord&) {
  return colony.devices;
}

}  // namespace

void DropDevices(Game& g, int sector) {
  MoveDevices(g, sector, kDrop, store::kShipSlots, ShipSlots, PlanetSlots, [&] {
    g.store.LoadCurrentPlayer();
    equipment::ShowShipDevices(g, g.store.player);
  });
}

void GetDevices(Game& g, int sector) {
  MoveDevices(g, sector, kGet, store::kColonySlots, PlanetSlots, ShipSlots,
              [&] { equipment::ShowColonyDevices(g, ReadColony(g, sector)); });
}

}  // namespace planets
