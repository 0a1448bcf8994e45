#pragma once
// Moving a device whole (kind, class, values, damage) between a holder (a drone, a
// colony) and the ship.
#include <span>

#include "store/records.h"

namespace visit {

struct DeviceMove {
  bool toHolder;  // dropping: from the ship onto the holder
  int sourceSlots;
  const char* prompt;
  const char* emptySource;  // the chosen slot holds nothing
  const char* noRoom;       // the destination has no empty slot
};

// Dropping onto a holder; `noRoom` names it.
constexpr DeviceMove DropOnto(const char* noRoom) {
  return {true, store::kShipSlots, "Device num to drop, [L] to list, or [Q] to quit ? ",
          "Drop what ?", noRoom};
}

inline constexpr DeviceMove kGetDevice = {false, store::kColonySlots,
                                          "Device num to get, [L] to list, or [Q] to quit ? ",
                                          "Get what ?", "There is no room on your ship!"};

// Slot n (from 1) of the source to the first empty slot of the destination, in the
// holder's and the ship's records as the caller's transaction has them: nullptr once
// moved, else the refusal, and nothing changed.
const char* MoveDevice(const DeviceMove& move, std::span<store::DeviceSlot> holder,
                       std::span<store::DeviceSlot> ship, int n);

}  // namespace visit
