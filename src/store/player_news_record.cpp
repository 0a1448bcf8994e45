// PlayerNewsRecord, 83 bytes, USERNEWS.VTL (record 0 is the header, recipient 251):
//
//   offset  width       field
//   0       short       recipient (+1000 once shown)
//   2       string[80]  text
#include "store/coding.h"
#include "store/records.h"

namespace store {
namespace {
constexpr std::size_t kRecipient = 0;
constexpr std::size_t kText = kRecipient + 2;
static_assert(kText + 81 == PlayerNewsRecord::kEncodedSize);
}  // namespace

void PlayerNewsRecord::Decode(std::span<const std::uint8_t, kEncodedSize> in) {
  recipient = GetShort(in, kRecipient);
  GetBytes(in, kText, text.raw);
}

void PlayerNewsRecord::Encode(std::span<std::uint8_t, kEncodedSize> out) const {
  PutShort(out, kRecipient, recipient);
  PutBytes(out, kText, text.raw);
}

}  // namespace store
