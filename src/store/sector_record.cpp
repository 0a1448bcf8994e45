// SectorRecord, 18 bytes, SECTORS.VTL record n = sector n:
//
//   offset  width      field
//   0       8 x short  warps (slot i at 2(i-1)); 0 = empty slot
//   16      short      contents (bit 1 colony, bit 2 port, bit 4 drone)
#include "store/coding.h"
#include "store/records.h"

namespace store {
namespace {
constexpr std::size_t kWarps = 0;
constexpr std::size_t kContents = kWarps + 8 * 2;
static_assert(kContents + 2 == SectorRecord::kEncodedSize);
}  // namespace

void SectorRecord::Decode(std::span<const std::uint8_t, kEncodedSize> in) {
  for (std::size_t i = 0; i < warps.size(); ++i) warps[i] = GetShort(in, kWarps + 2 * i);
  contents = GetShort(in, kContents);
}

void SectorRecord::Encode(std::span<std::uint8_t, kEncodedSize> out) const {
  for (std::size_t i = 0; i < warps.size(); ++i) PutShort(out, kWarps + 2 * i, warps[i]);
  PutShort(out, kContents, contents);
}

}  // namespace store
