/*
 * Pins down how typed text becomes a comp and how numbers are written back.
 */
#include "visit/numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(Numbers, ParseComp) {
  struct Case {
    const char* text;
    store::Comp value;
  };
  // 2.5 gives 2 and 3.5 gives 4, so halves go to the even neighbour. Trailing letters void the
  // whole number, while values beyond the range stop at its ends.
  const Case cases[] = {
      {"", 0},        {"   ", 0},     {"42", 42},      {"  42  ", 42},   {"-7", -7},
      {"+7", 7},      {"2.5", 2},     {"3.5", 4},      {"0.49", 0},      {".5", 0},
      {"1e3", 1000},  {"12abc", 0},   {"abc", 0},      {"0x10", 0},      {"inf", 0},
      {"nan", 0},     {"1e", 0},      {"-", 0},        {"1 2", 0},       {"1e400", INT64_MAX},
      {"-1e400", INT64_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, visit::ParseComp(c.text)) << c.text;
}

TEST(Numbers, Format) {
  EXPECT_EQ("0", visit::FormatNumber(0));
  EXPECT_EQ("-125000", visit::FormatNumber(-125000));
  EXPECT_EQ("2", visit::FormatReal(2.5L));
  EXPECT_EQ("4", visit::FormatReal(3.5L));
  EXPECT_EQ("-1", visit::FormatReal(-0.6L));
}

}  // namespace
