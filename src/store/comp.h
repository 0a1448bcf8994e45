#pragma once
// Comp: the 64-bit integer used for all money, energy, stocks and device values.
// Arithmetic through a fraction is done in long double and stored rounded half to even;
// FloorDiv is the one rounding-down operation.
#include <cstdint>

namespace store {

using Comp = std::int64_t;

// Nearest integer, halves to even; saturates at the Comp range.
Comp RoundComp(long double value);
// Largest integer not above a / b; b == 0 gives 0.
Comp FloorDiv(long double a, long double b);

}  // namespace store
