// Jettisoning a hold's goods, and on a ship turning the energy it carries into ship's energy.
#include <cstddef>
#include <string>

#include "doorkit/door.h"
#include "equipment/device_use_dialogs.h"
#include "store/commodities.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"
#include "visit/ship_stats.h"

namespace equipment {
using visit::AskWord;
using visit::FormatNumber;
using visit::ParseComp;
using visit::kKindCargoHold;
namespace {

constexpr int kEnergy = 4;  // the commodity a ship can burn
constexpr int kTransferFunction = 6;

// Asks how much of commodity r to take out of this hold and takes it from the hold as
// it is then; to the ship's energy banks when `toEnergy`.
void TakeFromHold(visit::Game& g, const DevicePlace& place, int r, const char* verb, bool toEnergy) {
  doorkit::Door& door = g.door;
  const auto value = static_cast<std::size_t>(r);
  const store::Comp shown = ReadDevice(g, place).values[value];
  const std::string prompt = "You have " + FormatNumber(shown) + " units of " +
                             store::CommodityOf(r).name + " available. " + verb + " how much ? ";
  const store::Comp q = ParseComp(visit::Ask(door, prompt, 2));
  if (q < 1) {
    visit::Refuse(door, "<Abort>");
    return;
  }
  const bool taken = q <= shown && ChangeDevice(g, place, kKindCargoHold,
                                                [&](store::DeviceSlot& slot, store::PlayerRecord* ship) {
                                                  store::Comp& have = slot.values[value];
                                                  if (q > have) return false;
                                                  have -= q;
                                                  if (toEnergy && ship != nullptr) ship->energy += q;
                                                  return true;
                                                });
  if (!taken) {
    visit::Refuse(door, "There isn't that much available!");
    return;
  }
  ShowDone(g);
}

}  // namespace

void CargoHoldDialog(visit::Game& g, const DevicePlace& place) {
  doorkit::Door& door = g.door;
  const bool onShip = place.onShip();
  visit::ShowHeading(door, "<Cargo Hold>");
  door.WriteLine("");
  door.SetColor(2);
  door.WriteLine("Functions available:");
  door.SetColor(15);
  for (int r = 1; r <= store::kCommodityCount; ++r)
    door.WriteLine("   " + std::to_string(r) + ". Jettison " + store::CommodityOf(r).name);
  if (onShip)
    door.WriteLine("   6. Transfer " + std::string(store::CommodityOf(kEnergy).name) +
                   " to ship's energy banks");
  door.WriteLine("");
  const int f = AskWord(door, "Cargo bay function ? ", 2);
  if (f >= 1 && f <= store::kCommodityCount)
    TakeFromHold(g, place, f, "Jettison", false);  // the goods are lost
  else if (f == kTransferFunction && onShip)
    TakeFromHold(g, place, kEnergy, "Transfer", true);
}

}  // namespace equipment
