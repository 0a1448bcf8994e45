/*
 * Moves one device between two sets of slots, with the direction and the refusal texts taken from
 * the DeviceMove.
 */
#include "visit/device_moves.h"

#include <algorithm>
#include <cstddef>

namespace visit {

const char* MoveDevice(const DeviceMove& move, std::span<store::DeviceSlot> holder,
                       std::span<store::DeviceSlot> ship, int n) {
  const std::span<store::DeviceSlot> source = move.toHolder ? ship : holder;
  const std::span<store::DeviceSlot> destination = move.toHolder ? holder : ship;
  // The bound is the span's real size, not `sourceSlots`, and the test comes before `n - 1` is
  // used as an index.
  if (n < 1 || static_cast<std::size_t>(n) > source.size()) return move.emptySource;
  store::DeviceSlot& from = source[static_cast<std::size_t>(n - 1)];
  if (from.kind == 0) return move.emptySource;
  const auto empty = std::find_if(destination.begin(), destination.end(),
                                  [](const store::DeviceSlot& s) { return s.kind == 0; });
  if (empty == destination.end()) return move.noRoom;
  *empty = from;
  // Clearing follows the copy; the other way round the device would be lost.
  from = store::DeviceSlot{};
  return nullptr;
}

}  // namespace visit
