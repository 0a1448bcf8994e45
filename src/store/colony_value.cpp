// What a colony or port and its devices are worth.
#include "store/device_catalog.h"
#include "store/commodities.h"
#include "store/records.h"

namespace store {

Comp DeviceValue(int kind, int deviceClass) {
  return MultiplyComps(store::Kind(kind).basePrice, deviceClass == 0 ? 1 : deviceClass);
}

// Each addition is rounded on its own, as the running total is a comp.
Comp ColonyValue(const ColonyRecord& rec, Comp torpedoCost) {
  Comp total = AddComps(rec.money, 70000);
  for (const DeviceSlot& slot : rec.devices) {
    if (slot.kind != 0) total = AddComps(total, DeviceValue(slot.kind, slot.deviceClass));
  }
  for (std::size_t i = 0; i < rec.stock.size(); ++i)
    total = AddProduct(total, rec.stock[i], kCommodities[i].unitValue);
  return AddProduct(total, rec.torpedoes, torpedoCost);
}

}  // namespace store
