#include "store/comp.h"

#include <gtest/gtest.h>

namespace store {

TEST(CompTest, RoundsHalfToEven) {
  struct Case { long double in; Comp out; } cases[] = {
      {0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {99.6L, 100},
      {2.49L, 2}, {-2.51L, -3}, {1e30L, INT64_MAX}, {-1e30L, INT64_MIN}};
  for (const auto& c : cases) EXPECT_EQ(c.out, RoundComp(c.in)) << static_cast<double>(c.in);
}

TEST(CompTest, FloorDivRoundsDown) {
  EXPECT_EQ(3, FloorDiv(7, 2));
  EXPECT_EQ(-4, FloorDiv(-7, 2));
  EXPECT_EQ(0, FloorDiv(5, 0));
}

}  // namespace store
