#include "store/comp.h"

#include <limits>

namespace store {

namespace {

constexpr Comp kCompMax = std::numeric_limits<Comp>::max();
constexpr Comp kCompMin = std::numeric_limits<Comp>::min();
// Both bounds are exact in long double's 64-bit mantissa.
constexpr long double kMax = static_cast<long double>(kCompMax);
constexpr long double kMin = static_cast<long double>(kCompMin);

}  // namespace

// Truncation and the difference to it are exact inside the Comp range, so the tie test
// sees the true fraction; this stays in registers where nearbyintl is a library call
// that saves and restores the floating-point environment.
Comp RoundComp(long double value) {
  if (value != value) return 0;
  if (value >= kMax) return kCompMax;
  if (value <= kMin) return kCompMin;
  const Comp whole = static_cast<Comp>(value);
  const long double fraction = value - static_cast<long double>(whole);
  if (fraction > 0.5L || (fraction == 0.5L && (whole & 1) != 0)) return whole + 1;
  if (fraction < -0.5L || (fraction == -0.5L && (whole & 1) != 0)) return whole - 1;
  return whole;
}

Comp FloorDiv(long double a, long double b) {
  if (b == 0) return 0;
  const long double q = a / b;
  if (q != q) return 0;
  if (q >= kMax) return kCompMax;
  if (q <= kMin) return kCompMin;
  const Comp whole = static_cast<Comp>(q);
  return static_cast<long double>(whole) > q ? whole - 1 : whole;
}

}  // namespace store
