/*
 * Checks the rounding and whole-number arithmetic of comps against reference forms built on the
 * C++ library's nearbyintl and floor. Samples supplies the reals for the comparison of rounding
 * and division, while the sum, product and port-need tests cross edge values with each other. The
 * references work in long double, so the comparisons need its 64-bit mantissa to hold each Comp
 * exactly.
 */
#include "store/comp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "store/commodities.h"
#include "store/records.h"

namespace store {

namespace {

// The form the rounding had before it was made fast: the library's nearest-even rounding.
Comp RoundThroughLibrary(long double value) {
  // Converting NaN or an out-of-range real to an integer is undefined, so these cases leave before
  // the cast.
  if (std::isnan(value)) return 0;
  constexpr long double kMax = static_cast<long double>(std::numeric_limits<Comp>::max());
  constexpr long double kMin = static_cast<long double>(std::numeric_limits<Comp>::min());
  if (value >= kMax) return std::numeric_limits<Comp>::max();
  if (value <= kMin) return std::numeric_limits<Comp>::min();
  // nearbyintl follows the current rounding mode; the default one sends halves to the even
  // neighbour.
  return static_cast<Comp>(std::nearbyintl(value));
}

Comp FloorDivThroughLibrary(long double a, long double b) {
  if (b == 0) return 0;
  // floor has already made the quotient whole, so the rounding step only adds the saturation and
  // the NaN result.
  return RoundThroughLibrary(std::floor(a / b));
}

// Ties, their neighbours one ulp away, the ends of the range and random values of
// every magnitude, each with both signs.
std::vector<long double> Samples() {
  std::vector<long double> out;
  // 2^63, one above the largest Comp, so the bases around it test both sides of the upper limit.
  const long double top = std::ldexp(1.0L, 63);
  for (long double base : {0.0L, 1.0L, 2.0L, 3.0L, 1844.0L, 1845.0L, 1e6L, 4503599627370495.0L,
                           9007199254740993.0L, std::ldexp(1.0L, 61), std::ldexp(1.0L, 62) + 1,
                           top - 2, top - 1, top, top + 2}) {
    for (long double off : {-0.5L, 0.0L, 0.25L, 0.5L, 0.75L}) {
      const long double v = base + off;
      out.push_back(v);
      out.push_back(std::nextafter(v, 0.0L));
      out.push_back(std::nextafter(v, top * 4));
    }
  }
  std::mt19937_64 random(1994);
  // Magnitudes run from 1/16 to about 2^67, so some samples lie beyond the Comp range and must
  // saturate.
  std::uniform_int_distribution<int> exponent(-4, 66);
  std::uniform_real_distribution<long double> mantissa(1.0L, 2.0L);
  for (int i = 0; i < 50000; ++i) {
    const long double v = std::ldexp(mantissa(random), exponent(random));
    out.push_back(v);
    // Whole numbers and exact halves are what the game's arithmetic mostly produces.
    out.push_back(std::floor(v / 8) + 0.5L);
    // The shift leaves 52 bits, so the division by 4 is exact and gives fractions of 0, .25, .5 or
    // .75.
    out.push_back(static_cast<long double>(static_cast<std::int64_t>(random() >> 12)) / 4);
  }
  // The count is taken first because the loop appends to the vector it reads.
  const std::size_t n = out.size();
  for (std::size_t i = 0; i < n; ++i) out.push_back(-out[i]);
  out.push_back(std::numeric_limits<long double>::infinity());
  out.push_back(-std::numeric_limits<long double>::infinity());
  out.push_back(std::numeric_limits<long double>::quiet_NaN());
  out.push_back(std::numeric_limits<long double>::denorm_min());
  return out;
}

}  // namespace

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

TEST(CompTest, SameResultsAsTheLibraryRounding) {
  const std::vector<long double> samples = Samples();
  int mismatches = 0;
  for (long double v : samples) {
    // The counter goes up only on a difference and keeps counting after the fifth, so the final
    // check sees them all although few are printed.
    if (RoundComp(v) != RoundThroughLibrary(v) && ++mismatches <= 5)
      ADD_FAILURE() << "RoundComp(" << v << ") = " << RoundComp(v) << ", library "
                    << RoundThroughLibrary(v);
  }
  for (std::size_t i = 0; i + 1 < samples.size(); i += 7) {
    const long double a = samples[i], b = samples[i + 1] / 1e3L;
    if (FloorDiv(a, b) != FloorDivThroughLibrary(a, b) && ++mismatches <= 10)
      ADD_FAILURE() << "FloorDiv(" << a << ", " << b << ") = " << FloorDiv(a, b)
                    << ", library " << FloorDivThroughLibrary(a, b);
  }
  EXPECT_EQ(0, mismatches);
}

TEST(CompTest, WholeNumberArithmeticMatchesTheRealForm) {
  auto real = [](long double v) { return RoundThroughLibrary(v); };
  // 3037000499 squared is the last square inside the range and 3037000500 squared the first
  // outside it.
  std::vector<Comp> values = {0, 1, -1, 2, 3, 70000, 750, -750, 1LL << 31, (1LL << 32) + 1,
                              3037000499LL, 3037000500LL, INT64_MAX, INT64_MAX - 1, INT64_MIN,
                              INT64_MIN + 1, INT64_MAX / 2, INT64_MIN / 2, 4611686018427387905LL};
  std::mt19937_64 random(10);
  for (int i = 0; i < 40; ++i) values.push_back(static_cast<Comp>(random() >> (random() % 64)));
  // A shift of at least 1 clears the sign bit, so the negation cannot overflow.
  for (int i = 0; i < 40; ++i) values.push_back(-static_cast<Comp>(random() >> (1 + random() % 63)));
  for (Comp a : values) {
    for (Comp b : values) {
      const long double ra = static_cast<long double>(a), rb = static_cast<long double>(b);
      ASSERT_EQ(real(ra + rb), AddComps(a, b)) << a << " + " << b;
      ASSERT_EQ(real(ra * rb), MultiplyComps(a, b)) << a << " * " << b;
      // The end totals can bring an overflowing product back into range: INT64_MIN plus 3037000500
      // squared is 145474192, whereas a product capped at INT64_MAX first would give -1.
      for (Comp t : {Comp{0}, Comp{-5}, a, INT64_MAX, INT64_MIN})
        ASSERT_EQ(real(static_cast<long double>(t) + ra * rb), AddProduct(t, a, b))
            << t << " + " << a << " * " << b;
    }
  }
}

TEST(CompTest, PortNeedMatchesTheRealForm) {
  // INT64_MAX / 3 stays in range times 3 but overflows times 5, so both the whole-number and the
  // real path of PortNeed run.
  const Comp values[] = {0, 1, -1, 2500, 12500, -7, 1LL << 40, INT64_MAX, INT64_MIN,
                         INT64_MAX / 3, INT64_MIN / 5, INT64_MAX / 255 + 1};
  for (Comp colonists : values) {
    for (Comp stock : values) {
      ColonyRecord port;
      port.colonists = colonists;
      port.stock.fill(stock);
      for (int r = 1; r <= kCommodityCount; ++r) {
        const long double real =
            static_cast<long double>(CommodityOf(r).needFactor) * static_cast<long double>(colonists) -
            static_cast<long double>(stock);
        ASSERT_EQ(RoundThroughLibrary(real), PortNeed(port, r)) << colonists << " " << stock;
      }
    }
  }
}

}  // namespace store
