// What a colony or port and its devices are worth.
#include "store/device_catalog.h"
#include "store/commodities.h"
#include "store/records.h"

namespace store {

Comp DeviceValue(int kind, int deviceClass) {
  const long double factor = deviceClass == 0 ? 1.0L : static_cast<long double>(deviceClass);
  return RoundComp(static_cast<long double>(store::Kind(kind).basePrice) * factor);
}

// Each addition is rounded on its own, as the running total is a comp.
Comp ColonyValue(const ColonyRecord& rec, Comp torpedoCost) {
  Comp total = RoundComp(static_cast<long double>(rec.money) + 70000.0L);
  for (const DeviceSlot& slot : rec.devices) {
    if (slot.kind != 0)
      total = RoundComp(static_cast<long double>(total) +
                        static_cast<long double>(DeviceValue(slot.kind, slot.deviceClass)));
  }
  for (std::size_t i = 0; i < rec.stock.size(); ++i)
    total = RoundComp(static_cast<long double>(total) +
                      static_cast<long double>(rec.stock[i]) *
                          static_cast<long double>(kCommodities[i].unitValue));
  return RoundComp(static_cast<long double>(total) +
                   static_cast<long double>(rec.torpedoes) *
                       static_cast<long double>(torpedoCost));
}

}  // namespace store
