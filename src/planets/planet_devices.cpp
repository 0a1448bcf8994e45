// Devices moved whole (kind, class, values, damage) between ship and planet.
#include <functional>
#include <string>

#include "doorkit/door.h"
#include "equipment/device_listing.h"
#include "planets/colony_change.h"
#include "planets/planet_menu.h"
#include "store/store.h"
#include "visit/device_moves.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"

namespace planets {
namespace {

// DropOnto takes the text shown when the planet's slots are full; getting uses the ready-made
// visit::kGetDevice.
constexpr visit::DeviceMove kDrop = visit::DropOnto("There is no room on the planet!");

// The shared loop; every move is made on the colony and ship as they are then. `list`
// shows the source.
void MoveDevices(visit::Game& g, int sector, const visit::DeviceMove& move,
                 const std::function<void()>& list) {
  doorkit::Door& door = g.door;
  for (;;) {
    door.WriteLine("");
    const std::string answer = visit::AskUpper(door, move.prompt, 3);
    if (answer == "Q") return;
    if (answer == "L") {
      list();
      continue;
    }
    const store::Comp n = visit::ParseComp(answer);
    // Slots are numbered from 1 on screen. A number outside the source's slots just brings the
    // prompt back.
    if (n < 1 || n > move.sourceSlots) continue;
    const char* refusal = nullptr;
    const bool moved = ChangeColonyAndShip(
        g, sector, [&](store::ColonyRecord& colony, store::PlayerRecord& player) {
          // Both directions pass the planet's slots first and the ship's second; `move` decides
          // which is the source.
          refusal = visit::MoveDevice(move, colony.devices, player.devices, static_cast<int>(n));
          return refusal == nullptr;
        });
    // An empty slot or a full destination is a mistake the player can correct, so the loop goes
    // on.
    if (refusal != nullptr) {
      visit::Refuse(door, refusal);
      continue;
    }
    // Nothing moved and no refusal here means the planet or ship is lost; ChangeColonyAndShip has
    // already said so.
    if (!moved) return;
    door.SetColor(3);
    door.WriteLine("<Done>");
  }
}

}  // namespace

void DropDevices(visit::Game& g, int sector) {
  MoveDevices(g, sector, kDrop, [&] {
    // The ship is reloaded for each listing so that earlier drops show.
    g.store.LoadCurrentPlayer();
    equipment::ShowShipDevices(g, g.store.player);
  });
}

void GetDevices(visit::Game& g, int sector) {
  MoveDevices(g, sector, visit::kGetDevice,
              [&] { equipment::ShowColonyDevices(g, ReadColony(g, sector)); });
}

}  // namespace planets
