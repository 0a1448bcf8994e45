// Temporary ship figures; removed once the equipment folder's ship statistics land.
#include "navigation/link_stubs_pending.h"

#include "equipment/device_catalog.h"

namespace navigation::pending {
namespace {
constexpr int kThrustCode = 1;

// Weight per device class for functions that do not weigh by their stored value. Codes not listed
// add nothing.
store::Comp WeightPerClass(int code) {
  switch (code) {
    case 1: return 375;
    case 2: return 75;
    case 3: return 25;
    case 4: return 25;
    case 5: return 30;
    case 11: return 15;
    case 13: return 119;
    default: return 0;
  }
}

// Starts from 650 for the bare ship and adds up to six functions per slot, where functionCodes[j]
// describes values[j]. A class 2 device with a single function of code 1 adds 2 * 375 = 750.
// Disabled devices weigh the same as working ones.
store::Comp Weight(const store::PlayerRecord& rec) {
  store::Comp weight = 650;
  for (const store::DeviceSlot& slot : rec.devices) {
    const equipment::DeviceKind& kind = equipment::Kind(slot.kind);
    for (std::size_t j = 0; j < 6; ++j) {
      const int code = kind.functionCodes[j];
      // These functions weigh their stored value whatever the class: a value of 40 adds 40.
      if ((code >= 6 && code <= 10) || code == 12)
        weight += slot.values[j];
      else
        weight += slot.deviceClass * WeightPerClass(code);
    }
  }
  return weight;
}

store::Comp Thrust(const store::PlayerRecord& rec, bool workingOnly) {
  store::Comp thrust = 0;
  for (const store::DeviceSlot& slot : rec.devices) {
    if (slot.kind == 0) continue;
    const equipment::DeviceKind& kind = equipment::Kind(slot.kind);
    // Only the working figure leaves out disabled devices and kinds that do not fit a ship.
    if (workingOnly && (slot.disabled != 0 || (kind.fitsIn & equipment::kFitsShip) == 0))
      continue;
    for (std::size_t j = 0; j < 6; ++j)
      if (kind.functionCodes[j] == kThrustCode) thrust += slot.values[j];
  }
  return thrust;
}
}  // namespace

store::Comp WorkingThrust(const store::PlayerRecord& rec) { return Thrust(rec, true); }

store::Comp MoveCost(const store::PlayerRecord& rec) {
  const store::Comp thrust = Thrust(rec, false);
  // Avoids dividing by zero. A cost of 0 therefore means no thrust at all, not a free move, so
  // callers must check WorkingThrust first.
  if (thrust == 0) return 0;
  // Dividing as long double keeps the fraction for the rounding: weight 1025 over thrust 1000 is
  // 1.025 and costs 1.
  return store::RoundComp(static_cast<long double>(Weight(rec)) / thrust);
}

}  // namespace navigation::pending
