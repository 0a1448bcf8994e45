// ColonyValueRecord, 31 bytes, COLVAL.VTL record n, derived from COLONY.VTL record n:
//
//   offset  width       field
//   0       string[20]  name
//   21      comp        value (0 = not yet computed)
//   29      short       owner
#include "store/coding.h"
#include "store/records.h"

namespace store {
namespace {
constexpr std::size_t kName = 0;
constexpr std::size_t kValue = kName + 21;
constexpr std::size_t kOwner = kValue + 8;
static_assert(kOwner + 2 == ColonyValueRecord::kEncodedSize);
}  // namespace

void ColonyValueRecord::Decode(std::span<const std::uint8_t, kEncodedSize> in) {
  GetBytes(in, kName, name.raw);
  value = GetComp(in, kValue);
  owner = GetShort(in, kOwner);
}

void ColonyValueRecord::Encode(std::span<std::uint8_t, kEncodedSize> out) const {
  PutBytes(out, kName, name.raw);
  PutComp(out, kValue, value);
  PutShort(out, kOwner, owner);
}

}  // namespace store
