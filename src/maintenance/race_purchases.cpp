#include "maintenance/race_purchases.h"

#include <algorithm>
#include <optional>

#include "store/device_catalog.h"
#include "store/commodities.h"

namespace maintenance {
namespace {

using store::Comp;

constexpr long double kTradeIn = 0.75L;
constexpr long double kReserveFactor = 1.5L;

long double Real(Comp n) { return static_cast<long double>(n); }

// The last slot holding `kind`, else the first empty one; none when neither exists.
std::optional<std::size_t> SlotFor(const store::ColonyRecord& rec, int kind) {
  for (std::size_t i = rec.devices.size(); i-- > 0;)
    if (rec.devices[i].kind == kind) return i;
  for (std::size_t i = 0; i < rec.devices.size(); ++i)
    if (rec.devices[i].kind == 0) return i;
  return std::nullopt;
}

void AdvanceCursor(store::ColonyRecord& rec) {
  rec.purchaseCursor = static_cast<std::uint8_t>(rec.purchaseCursor % kShoppingList.size() + 1);
}

}  // namespace

Comp PurchaseReserve(const store::ColonyRecord& rec) {
  long double shortfall = 0;
  for (std::size_t i = 0; i < store::kCommodities.size(); ++i) {
    const store::Commodity& c = store::kCommodities[i];
    shortfall += (c.needFactor * Real(rec.colonists) - Real(rec.stock[i])) * Real(c.unitValue);
  }
  return std::max<Comp>(0, store::RoundComp(kReserveFactor * shortfall));
}

void AutomaticPurchases(store::ColonyRecord& rec, ProductionReport& report) {
  // A cursor the game never writes (a hand-edited or player-founded record) starts the
  // list from the top.
  if (rec.purchaseCursor < 1 || rec.purchaseCursor > kShoppingList.size()) rec.purchaseCursor = 1;
  // Buying changes neither the colonists nor the stock the reserve is made of.
  const long double reserve = Real(PurchaseReserve(rec));
  for (int round = 0; round < kPurchaseRounds; ++round) {
    const int kind = kShoppingList[rec.purchaseCursor - 1u];
    const std::optional<std::size_t> slot = SlotFor(rec, kind);
    // No device of the kind and no room for one: try the next item.
    if (!slot) {
      AdvanceCursor(rec);
      continue;
    }
    store::DeviceSlot& device = rec.devices[*slot];
    const bool upgrade = device.kind != 0;
    const int newClass = upgrade ? device.deviceClass + 1 : 1;
    const Comp cost =
        upgrade ? store::RoundComp(Real(store::DeviceValue(kind, newClass)) -
                                   kTradeIn * Real(store::DeviceValue(kind, device.deviceClass)))
                : store::DeviceValue(kind, 1);
    if (store::Kind(kind).maxClass < newClass) {
      AdvanceCursor(rec);
      continue;
    }
    if (Real(cost) >= Real(rec.money) - reserve) return;
    report.Purchase(store::Kind(kind).name, newClass);
    rec.money = store::RoundComp(Real(rec.money) - Real(cost));
    device = store::MakeDevice(kind, newClass);
    AdvanceCursor(rec);
  }
}

}  // namespace maintenance
