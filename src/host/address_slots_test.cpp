/*
 * Takes one address up to its limit of two slots and back to none, checking that a place returns
 * when its Slot ends and that a moved-from Slot gives nothing back.
 */
#include "host/address_slots.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

TEST(AddressSlots, AnAddressHoldsUpToItsLimitAndEachPlaceComesBackOnce) {
  AddressSlots slots;
  std::vector<AddressSlots::Slot> held;
  for (int i = 0; i < 2; ++i) {
    std::optional<AddressSlots::Slot> slot = slots.Take("192.0.2.1", 2);
    ASSERT_TRUE(slot) << i;
    held.push_back(std::move(*slot));
  }
  EXPECT_FALSE(slots.Take("192.0.2.1", 2));
  EXPECT_TRUE(slots.Take("192.0.2.2", 2)) << "another address has places of its own";
  {
    // Moved twice, given back once.
    AddressSlots::Slot moved = std::move(held.back());
    held.pop_back();
    AddressSlots::Slot again = std::move(moved);
    EXPECT_FALSE(slots.Take("192.0.2.1", 2));
  }
  std::optional<AddressSlots::Slot> freed = slots.Take("192.0.2.1", 2);
  EXPECT_TRUE(freed);
  EXPECT_FALSE(slots.Take("192.0.2.1", 2));
  held.clear();
  freed.reset();
  // With a limit of 1 this succeeds only if the count has fallen to 0.
  EXPECT_TRUE(slots.Take("192.0.2.1", 1));
}

}  // namespace
}  // namespace host
