// Jettisoning a hold's goods, and on a ship turning the energy it carries into ship's energy.
#include <cstddef>
#include <string>

#include "doorkit/door.h"
#include "equipment/device_use_dialogs.h"
#include "equipment/numbers.h"
#include "equipment/sol_dialogue.h"
#include "store/commodities.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace equipment {
namespace {

constexpr int kEnergy = 4;  // the commodity a ship can burn
constexpr int kTransferFunction = 6;

// Asks how much of commodity r to take out of this hold and takes it; 0 when nothing
// was taken.
store::Comp TakeFromHold(Game& g, store::DeviceSlot& slot, int r, const char* verb) {
  doorkit::Door& door = g.door;
  store::Comp& have = slot.values[static_cast<std::size_t>(r)];
  const std::string prompt = "You have " + FormatNumber(have) + " units of " +
                             store::CommodityOf(r).name + " available. " + verb + " how much ? ";
  const store::Comp q = ParseComp(visit::Ask(door, prompt, 2));
  if (q < 1) {
    visit::Refuse(door, "<Abort>");
    return 0;
  }
  if (q > have) {
    visit::Refuse(door, "There isn't that much available!");
    return 0;
  }
  ShowDone(g);
  have -= q;
  return q;
}

}  // namespace

void CargoHoldDialog(Game& g, store::DeviceSlot& slot, bool onShip) {
  doorkit::Door& door = g.door;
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
    TakeFromHold(g, slot, f, "Jettison");  // the goods are lost
  else if (f == kTransferFunction && onShip)
    g.store.player.energy += TakeFromHold(g, slot, kEnergy, "Transfer");
}

}  // namespace equipment
