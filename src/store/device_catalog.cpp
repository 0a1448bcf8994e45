// The device catalog: one constant row per kind, values listed in slot order with the
// function code that gives each its meaning.
#include "store/device_catalog.h"

namespace store {
namespace {

// 1 | 2 | 4 = 7, all three places.
constexpr std::uint8_t kFitsAll = kFitsShip | kFitsPlanet | kFitsDrone;

// A row's position is its kind number, and that number is what a DeviceSlot stores, so rows must
// not be reordered. Values and codes pair up by index: Planetary Defense holds 300, 750 and 10
// under codes 2, 4 and 21, the codes of Phaser Bank, Shield and Torpedo Tube.
constexpr std::array<DeviceKind, kKindCount + 1> kCatalog{{
    //  name                basePrice  baseValues                     functionCodes
    //                                 maxClass usable fitsIn
    {"Nothing", 0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0, 0, 0},
    {"Engines", 75000, {2000, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, 5, 0, kFitsShip},
    {"Sensors", 15000, {1, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}, 3, 0, kFitsAll},
    {"Phaser Bank", 17000, {250, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}, 9999, 0, kFitsAll},
    {"Shield", 19000, {250, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}, 9999, 0, kFitsAll},
    {"Cargo Hold", 34500, {75, 0, 0, 0, 0, 0}, {5, 6, 7, 8, 9, 10}, 25, 1, kFitsShip},
    {"Barracks", 8000, {1000, 0, 0, 0, 0, 0}, {11, 12, 0, 0, 0, 0}, 25, 1, kFitsAll},
    {"Reactor", 21000, {1500, 0, 0, 0, 0, 0}, {13, 0, 0, 0, 0, 0}, 10, 0, kFitsAll},
    {"Port-Link", 29000, {1, 0, 0, 0, 0, 0}, {15, 0, 0, 0, 0, 0}, 1, 1, kFitsShip},
    {"Sensor Beacon", 47000, {0, 0, 0, 0, 0, 0}, {16, 0, 0, 0, 0, 0}, 1, 1, kFitsAll},
    {"Cloaking Device", 19000, {10, 0, 0, 0, 0, 0}, {17, 0, 0, 0, 0, 0}, 10, 0, kFitsAll},
    {"Armor", 7230, {250, 250, 0, 0, 0, 0}, {19, 20, 0, 0, 0, 0}, 9999, 0,
     kFitsShip | kFitsDrone},
    {"Torpedo Tube", 75000, {25, 0, 0, 0, 0, 0}, {21, 0, 0, 0, 0, 0}, 25, 0, kFitsAll},
    {"Planetary Defense", 32000, {300, 750, 10, 0, 0, 0}, {2, 4, 21, 0, 0, 0}, 500, 0,
     kFitsPlanet},
    {"Torpedo Factory", 19000, {10, 0, 0, 0, 0, 0}, {22, 0, 0, 0, 0, 0}, 25, 0, kFitsPlanet},
    {"Antimatter Pod", 250000, {10000, 0, 0, 0, 0, 0}, {23, 0, 0, 0, 0, 0}, 50, 0, kFitsAll},
    {"Doomsday Device", 150000, {10, 0, 0, 0, 0, 0}, {24, 0, 0, 0, 0, 0}, 10, 0, kFitsAll},
    {"Planet Screens", 27000, {5000, 5000, 0, 0, 0, 0}, {19, 20, 0, 0, 0, 0}, 5, 0,
     kFitsPlanet},
}};

// Both ends are included, matching the kKindCount + 1 rows.
bool IsKind(int kind) { return kind >= 0 && kind <= kKindCount; }

}  // namespace

// The range is checked before the cast, since a negative number would turn into a huge index. The
// reference is to a constant row and stays valid for the whole run.
const DeviceKind& Kind(int kind) {
  return kCatalog[IsKind(kind) ? static_cast<std::size_t>(kind) : 0];
}

DeviceSlot MakeDevice(int kind, int deviceClass) {
  const DeviceKind& k = store::Kind(kind);
  // Class 0 scales like class 1, so Engines at class 0 still get 2000 rather than 0.
  const Comp factor = deviceClass == 0 ? 1 : deviceClass;
  store::DeviceSlot slot;
  // Checked before narrowing: 259 cut to a byte would be 3 and pass for a Phaser Bank.
  slot.kind = static_cast<std::uint8_t>(IsKind(kind) ? kind : 0);
  // The class is stored as passed, so a device made with class 0 keeps 0 here although its values
  // are those of class 1.
  slot.deviceClass = static_cast<std::int16_t>(deviceClass);
  for (std::size_t j = 0; j < slot.values.size(); ++j)
    slot.values[j] = MultiplyComps(k.baseValues[j], factor);
  slot.disabled = 0;
  return slot;
}

}  // namespace store
