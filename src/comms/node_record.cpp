// NodeRecord, 80 bytes, NODES.VTL record n = node n (record 0 unused):
//
//   offset  width       field
//   0       byte        active (1 while a player is on at that node)
//   1       short       player
//   3       string[35]  alias
//   39      string[20]  timeOn
//   60      20 bytes    reserved
#include "comms/node_table.h"
#include "store/coding.h"

namespace comms {
namespace {
constexpr std::size_t kActive = 0;
constexpr std::size_t kPlayer = kActive + 1;
constexpr std::size_t kAlias = kPlayer + 2;
constexpr std::size_t kTimeOn = kAlias + 36;
constexpr std::size_t kReserved = kTimeOn + 21;
static_assert(kReserved + 20 == NodeRecord::kEncodedSize);
}  // namespace

void NodeRecord::Decode(std::span<const std::uint8_t, kEncodedSize> in) {
  active = store::GetByte(in, kActive);
  player = store::GetShort(in, kPlayer);
  store::GetBytes(in, kAlias, alias.raw);
  store::GetBytes(in, kTimeOn, timeOn.raw);
  store::GetBytes(in, kReserved, reserved);
}

void NodeRecord::Encode(std::span<std::uint8_t, kEncodedSize> out) const {
  store::PutByte(out, kActive, active);
  store::PutShort(out, kPlayer, player);
  store::PutBytes(out, kAlias, alias.raw);
  store::PutBytes(out, kTimeOn, timeOn.raw);
  store::PutBytes(out, kReserved, reserved);
}

}  // namespace comms
