#pragma once
// The constant catalog of device kinds 0..17 and the building of new devices.
#include <array>
#include <cstdint>
#include <string_view>

#include "store/comp.h"
#include "store/records.h"

namespace store {

// Where a device works (bit values in DeviceKind::fitsIn).
inline constexpr std::uint8_t kFitsShip = 1;
inline constexpr std::uint8_t kFitsPlanet = 2;
inline constexpr std::uint8_t kFitsDrone = 4;

// Places as the capability functions number them.
inline constexpr int kPlaceShip = 1;
inline constexpr int kPlacePlanet = 2;
inline constexpr int kPlaceDrone = 3;

inline constexpr int kKindCount = 17;  // kinds 1..17; 0 is "Nothing"

struct DeviceKind {
  std::string_view name;
  Comp basePrice;
  std::array<Comp, 6> baseValues;
  std::array<std::uint8_t, 6> functionCodes;
  std::int16_t maxClass;
  std::uint8_t usable;
  std::uint8_t fitsIn;
};

// Kind 0..17; any other number gives kind 0.
const DeviceKind& Kind(int kind);

// A new device of `kind` at class c: values are round(base value * c), not disabled.
DeviceSlot MakeDevice(int kind, int deviceClass);

}  // namespace store
