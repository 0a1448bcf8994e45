#include "store/comp.h"

#include <cmath>
#include <limits>

namespace store {

Comp RoundComp(long double value) {
  if (std::isnan(value)) return 0;
  constexpr long double kMax = static_cast<long double>(std::numeric_limits<Comp>::max());
  constexpr long double kMin = static_cast<long double>(std::numeric_limits<Comp>::min());
  if (value >= kMax) return std::numeric_limits<Comp>::max();
  if (value <= kMin) return std::numeric_limits<Comp>::min();
  // nearbyint rounds in the current mode, which is round-half-even by default.
  return static_cast<Comp>(std::nearbyintl(value));
}

Comp FloorDiv(long double a, long double b) {
  if (b == 0) return 0;
  long double q = std::floor(a / b);
  return RoundComp(q);
}

}  // namespace store
