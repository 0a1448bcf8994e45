// DeviceSlot, 52 bytes, nested in players, colonies and drones:
//
//   offset  width     field
//   0       byte      kind (catalog index 1..17, 0 = empty)
//   1       short     deviceClass
//   3       6 x comp  values (value j at 3+8(j-1))
//   51      byte      disabled (0 = working)
#include "store/coding.h"
#include "store/records.h"

namespace store {
namespace {
constexpr std::size_t kKind = 0;
constexpr std::size_t kClass = 1;
constexpr std::size_t kValues = 3;
constexpr std::size_t kDisabled = kValues + 6 * 8;
static_assert(kDisabled + 1 == DeviceSlot::kEncodedSize);
}  // namespace

void DeviceSlot::Decode(std::span<const std::uint8_t, kEncodedSize> in) {
  kind = GetByte(in, kKind);
  deviceClass = GetShort(in, kClass);
  for (std::size_t j = 0; j < values.size(); ++j) values[j] = GetComp(in, kValues + 8 * j);
  disabled = GetByte(in, kDisabled);
}

void DeviceSlot::Encode(std::span<std::uint8_t, kEncodedSize> out) const {
  PutByte(out, kKind, kind);
  PutShort(out, kClass, deviceClass);
  for (std::size_t j = 0; j < values.size(); ++j) PutComp(out, kValues + 8 * j, values[j]);
  PutByte(out, kDisabled, disabled);
}

}  // namespace store
