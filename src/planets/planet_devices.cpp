// Devices moved whole (kind, class, values, damage) between ship and planet.
#include <algorithm>
#include <functional>
#include <span>
#include <string>

#include "doorkit/door.h"
#include "equipment/device_listing.h"
#include "equipment/numbers.h"
#include "planets/planet_menu.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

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

// The shared loop; one side is the current player's ship, re-read before each move.
// `list` shows the source.
void MoveDevices(Game& g, const MoveTexts& texts, std::span<DeviceSlot> source,
                 std::span<DeviceSlot> destination, const std::function<void()>& list) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  store.LoadCurrentPlayer();
  for (;;) {
    door.WriteLine("");
    const std::string answer = visit::AskUpper(door, texts.prompt, 3);
    if (answer == "Q") return;
    if (answer == "L") {
      list();
      continue;
    }
    const store::Comp n = equipment::ParseComp(answer);
    if (n < 1 || n > static_cast<store::Comp>(source.size())) continue;
    store.LoadCurrentPlayer();
    DeviceSlot& from = source[static_cast<std::size_t>(n - 1)];
    if (from.kind == 0) {
      visit::Refuse(door, texts.emptySource);
      continue;
    }
    DeviceSlot* to = FirstEmpty(destination);
    if (to == nullptr) {
      visit::Refuse(door, texts.noRoom);
      continue;
    }
    door.SetColor(3);
    door.WriteLine("<Done>");
    *to = from;
    from = DeviceSlot{};
    store.SaveCurrentPlayer();
  }
}

}  // namespace

void DropDevices(Game& g, store::ColonyRecord& colony) {
  store::PlayerRecord& player = g.store.player;
  MoveDevices(g, kDrop, player.devices, colony.devices,
              [&] { equipment::ShowShipDevices(g, player); });
}

void GetDevices(Game& g, store::ColonyRecord& colony) {
  store::PlayerRecord& player = g.store.player;
  MoveDevices(g, kGet, colony.devices, player.devices,
              [&] { equipment::ShowColonyDevices(g, colony); });
}

}  // namespace planets
