#pragma once
// Comp: the 64-bit integer used for all money, energy, stocks and device values.
// Arithmetic through a fraction is done in long double and stored rounded half to even;
// FloorDiv is the one rounding-down operation.
#include <cstdint>
#include <limits>

namespace store {

using Comp = std::int64_t;

// Nearest integer, halves to even; saturates at the Comp range, NaN gives 0.
constexpr Comp RoundComp(long double value);
// Largest integer not above a / b; b == 0 gives 0.
constexpr Comp FloorDiv(long double a, long double b);

// What RoundComp gives for the real sum a + b, the real product a * b and the real
// total + a * b, computed in whole numbers: a sum or product of comps that stays in the
// range is exact in long double too, so only an overflow needs the real arithmetic.
constexpr Comp AddComps(Comp a, Comp b);
constexpr Comp MultiplyComps(Comp a, Comp b);
constexpr Comp AddProduct(Comp total, Comp a, Comp b);

namespace comp_detail {
inline constexpr Comp kMax = std::numeric_limits<Comp>::max();
inline constexpr Comp kMin = std::numeric_limits<Comp>::min();
// Both bounds are exact in long double's 64-bit mantissa.
inline constexpr long double kMaxReal = static_cast<long double>(kMax);
inline constexpr long double kMinReal = static_cast<long double>(kMin);
}  // namespace comp_detail

// Inside the Comp range the truncation and the difference to it are exact, so the tie
// test sees the true fraction. Inline: these run in every price and every colony's day,
// and the library's nearbyintl saves and restores the floating-point state each call.
constexpr Comp RoundComp(long double value) {
  using namespace comp_detail;
  if (value != value) return 0;
  if (value >= kMaxReal) return kMax;
  if (value <= kMinReal) return kMin;
  const Comp whole = static_cast<Comp>(value);
  const long double fraction = value - static_cast<long double>(whole);
  if (fraction > 0.5L || (fraction == 0.5L && (whole & 1) != 0)) return whole + 1;
  if (fraction < -0.5L || (fraction == -0.5L && (whole & 1) != 0)) return whole - 1;
  return whole;
}

constexpr Comp FloorDiv(long double a, long double b) {
  using namespace comp_detail;
  if (b == 0) return 0;
  const long double q = a / b;
  if (q != q) return 0;
  if (q >= kMaxReal) return kMax;
  if (q <= kMinReal) return kMin;
  const Comp whole = static_cast<Comp>(q);
  return static_cast<long double>(whole) > q ? whole - 1 : whole;
}

constexpr Comp AddComps(Comp a, Comp b) {
  Comp sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return a < 0 ? comp_detail::kMin : comp_detail::kMax;
}

constexpr Comp MultiplyComps(Comp a, Comp b) {
  Comp product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? comp_detail::kMin : comp_detail::kMax;
}

constexpr Comp AddProduct(Comp total, Comp a, Comp b) {
  Comp product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return AddComps(total, product);
  // The product is rounded before the sum: only the real arithmetic gives the same.
  return RoundComp(static_cast<long double>(total) +
                   static_cast<long double>(a) * static_cast<long double>(b));
}

}  // namespace store
