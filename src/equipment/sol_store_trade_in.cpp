// Devices SOL takes back: upgrades (the old device at three quarters of its worth) and
// sales (at half).
#include <functional>
#include <string>

#include "doorkit/door.h"
#include "equipment/sol_store.h"
#include "store/device_catalog.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"
#include "visit/ship_stats.h"

namespace equipment {
using visit::AddComp;
using visit::AskWord;
using visit::AskYes;
using visit::Fitted;
using visit::FormatNumber;
using visit::NumberedLoop;
using visit::RightAligned;
namespace {

using store::Comp;

// Trades the devices on the player's ship for credits or a higher class. UpgradeDevice and
// SellDevice ask for a slot number in a loop and hand it to UpgradeSlot or SellSlot, which check
// the slot with TradeInSlot, quote a price and ask for a yes. TradeOnShip then checks the ship
// again inside the store update and makes the change there. The quoted offer rests on the loaded
// g.store.player, so the checks before the question do not replace those in TradeOnShip. The lists
// use the same price functions as the deals.
constexpr std::uint8_t kQuestionColor = 3;

std::string DeviceText(const store::DeviceSlot& slot) {
  return "class-" + FormatNumber(slot.deviceClass) + " " + std::string(store::Kind(slot.kind).name);
}

// The ship's devices with one price each, under the two header lines.
void ShowPricedDevices(visit::Game& g, std::string_view header, std::string_view rule, std::size_t width,
                       Comp (*price)(const store::DeviceSlot&)) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<List>");
  door.WriteLine("");
  door.SetColor(2);
  door.WriteLine(header);
  door.WriteLine(rule);
  door.SetColor(15);
  g.store.LoadCurrentPlayer();
  for (std::size_t i = 0; i < g.store.player.devices.size(); ++i) {
    const store::DeviceSlot& slot = g.store.player.devices[i];
    // Empty slots are skipped without renumbering: the number shown is the slot number the player
    // types, so a list may jump from 6 to 9.
    if (slot.kind == 0) continue;
    door.WriteLine(RightAligned(static_cast<Comp>(i + 1), 2) + " " + Fitted(store::Kind(slot.kind).name, 15) +
                   "  " + RightAligned(slot.deviceClass, 5) + "  " + RightAligned(price(slot), width));
  }
  door.SetColor(door.DefaultColor());
}

// The upgrade list quotes one class up: class-1 Engines show 150000 - 56250 = 93750.
Comp NextClassPrice(const store::DeviceSlot& slot) {
  return UpgradePrice(slot.kind, slot.deviceClass, slot.deviceClass + 1);
}

Comp SlotSalePrice(const store::DeviceSlot& slot) { return SalePrice(slot.kind, slot.deviceClass); }

// "Done." in the answer's white.
void ShowDealDone(doorkit::Door& door) {
  door.SetColor(visit::kAnswerColor);
  door.WriteLine("Done.");
}

// Another node's attack may have damaged or destroyed the device, or spent the money,
// while the caller agreed: the deal is made on the ship as it is now, for the device
// that was offered only. `deal` gets the fresh record and its slot n.
bool TradeOnShip(visit::Game& g, int n, const store::DeviceSlot& offered, Comp cost,
                 const std::function<void(store::PlayerRecord&, store::DeviceSlot&)>& deal) {
  // Set inside the update and shown after it, so the update itself writes nothing to the door.
  // Still null afterwards means the deal was made.
  const char* refusal = nullptr;
  g.store.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
    store::DeviceSlot& slot = player.devices[static_cast<std::size_t>(n - 1)];
    // Kind, class and working order must match the offer. The slot's values are not compared, so a
    // changed cargo load or worn armour does not stop the deal.
    if ((player.shipFlags & 1) == 0 || slot.kind != offered.kind ||
        slot.deviceClass != offered.deviceClass || slot.disabled != 0)
      refusal = "That device has changed meanwhile; no deal.";
    else if (player.credits < cost)
      refusal = "You don't have the money!";
    // Leaves before `deal` runs, so a refusal touches neither the credits nor the slot.
    if (refusal != nullptr) return false;
    deal(player, slot);
    return true;
  });
  if (refusal != nullptr) visit::Refuse(g.door, refusal);
  return refusal == nullptr;
}

// Slot n of the freshly read ship when it holds a working device; else the refusal.
store::DeviceSlot* TradeInSlot(visit::Game& g, int n, std::string_view empty, std::string_view damaged) {
  // Loaded for each number typed, because an earlier deal in the same loop or another node may
  // have changed the ship. Slot numbers start at 1, indexes at 0.
  g.store.LoadCurrentPlayer();
  store::DeviceSlot& slot = g.store.player.devices[static_cast<std::size_t>(n - 1)];
  if (slot.kind == 0) {
    visit::Refuse(g.door, empty);
    return nullptr;
  }
  if (slot.disabled != 0) {
    visit::Refuse(g.door, damaged);
    return nullptr;
  }
  return &slot;
}

void UpgradeSlot(visit::Game& g, int n) {
  doorkit::Door& door = g.door;
  store::DeviceSlot* slot = TradeInSlot(g, n, "Upgrade what???", "We can not upgrade damaged devices.");
  if (slot == nullptr) return;
  const store::DeviceKind& k = store::Kind(slot->kind);
  // The answer is an unsigned 16-bit number: text that is no number gives 0 and aborts, and -1
  // becomes 65535 and fails the class limit.
  const std::uint16_t target =
      AskWord(door, "Upgrade your " + DeviceText(*slot) + " to what class ? ", kQuestionColor);
  if (target > k.maxClass) {
    visit::Refuse(door, "That class is not available.");
    return;
  }
  if (target == 0) {
    visit::Refuse(door, "<Abort>");
    return;
  }
  // The device's own class passes: that is a rebuild, which costs a quarter of its value. A
  // class-2 Shield pays 38000 - 28500 = 9500.
  if (target < slot->deviceClass) {
    visit::Refuse(door, "We cannot \"downgrade\" a device!");
    return;
  }
  const auto newClass = static_cast<std::int16_t>(target);
  const Comp cost = UpgradePrice(slot->kind, slot->deviceClass, target);
  door.SetColor(kQuestionColor);
  door.WriteLine("We'll upgrade your " + DeviceText(*slot) + " for " + FormatNumber(cost) + " credits.");
  // Spares the player the question when the money is already short; TradeOnShip checks again after
  // the answer.
  if (g.store.player.credits < cost) {
    visit::Refuse(door, "You don't have the money!");
    return;
  }
  // The order matters: nothing is traded unless the player agrees, and "Done." appears only if the
  // trade also went through.
  if (AskYes(door, "Is it a deal (Y/N) ? ", kQuestionColor) &&
      TradeOnShip(g, n, *slot, cost, [&](store::PlayerRecord& player, store::DeviceSlot& fresh) {
        player.credits -= cost;
        // Cargo, troops and a beacon's place have no base value and stay; the rest is
        // rebuilt, which mends worn armour and points a port link home again.
        const store::DeviceSlot rebuilt = store::MakeDevice(fresh.kind, newClass);
        fresh.deviceClass = newClass;
        // A base value of 0 in the catalog marks a value that is not part of the device itself, so
        // it is kept from the ship's current record and not from the offer.
        for (std::size_t j = 0; j < fresh.values.size(); ++j)
          if (k.baseValues[j] != 0) fresh.values[j] = rebuilt.values[j];
      }))
    ShowDealDone(door);
  door.SetColor(door.DefaultColor());
}

void SellSlot(visit::Game& g, int n) {
  doorkit::Door& door = g.door;
  store::DeviceSlot* slot = TradeInSlot(g, n, "Sell what???", "We do not purchase damaged devices.");
  if (slot == nullptr) return;
  const Comp price = SalePrice(slot->kind, slot->deviceClass);
  door.SetColor(kQuestionColor);
  door.WriteLine("We'll buy your " + DeviceText(*slot) + " for " + FormatNumber(price) + " credits.");
  if (AskYes(door, "Is it a deal (Y/N) ? ", kQuestionColor) &&
      TradeOnShip(g, n, *slot, 0, [&](store::PlayerRecord& player, store::DeviceSlot& fresh) {
        // AddComp stops at the top of the money range, where a plain + would overflow.
        player.credits = AddComp(player.credits, price);
        // Clears the whole slot, so cargo or troops in a sold device go with it; kind 0 marks the
        // slot as empty.
        fresh = store::DeviceSlot{};
      }))
    ShowDealDone(door);
  door.SetColor(door.DefaultColor());
}

}  // namespace

// The full value of the new class less three quarters of the old one. Engines from 3 to 5 cost
// 375000 - 168750 = 206250. Only the trade-in part is rounded, with halves going to the even
// number: 5422.5 becomes 5422.
Comp UpgradePrice(int kind, int fromClass, int toClass) {
  return store::DeviceValue(kind, toClass) -
         store::RoundComp(static_cast<long double>(store::DeviceValue(kind, fromClass)) * 0.75L);
}

// Half the catalog value, whatever the slot carries: class-1 Armor worth 7230 brings 3615.
Comp SalePrice(int kind, int deviceClass) {
  return store::RoundComp(static_cast<long double>(store::DeviceValue(kind, deviceClass)) * 0.5L);
}

// The width 8 matches the dashes under "Up Price"; the sale list needs 10 for its longer title.
// Change header, rule and width together.
void ShowUpgradeList(visit::Game& g) {
  ShowPricedDevices(g, "## Item Name        Class  Up Price", "-- ---------------  -----  --------", 8,
                    NextClassPrice);
}

void ShowSellList(visit::Game& g) {
  ShowPricedDevices(g, "## Item Name        Class  Sell Price", "-- ---------------  -----  ----------",
                    10, SlotSalePrice);
}

// The loop accepts slot numbers up to kShipSlots, which keeps the index n - 1 in TradeInSlot and
// TradeOnShip inside the device array.
void UpgradeDevice(visit::Game& g) {
  visit::ShowHeading(g.door, "<Upgrade>");
  NumberedLoop(g, "Device num to upgrade, [L] to list, or [Q] to quit ? ", 2, store::kShipSlots,
               [&] { ShowUpgradeList(g); }, [&](int n) { UpgradeSlot(g, n); });
}

void SellDevice(visit::Game& g) {
  visit::ShowHeading(g.door, "<Sell>");
  NumberedLoop(g, "Device num to sell, [L] to list, or [Q] to quit ? ", 2, store::kShipSlots,
               [&] { ShowSellList(g); }, [&](int n) { SellSlot(g, n); });
}

}  // namespace equipment
