#include "store/random.h"

namespace store {

void Random::Seed(std::uint64_t seed) {
  state_ = seed ^ 0x9E3779B97F4A7C15ULL;
}

int Random::Below(int n) {
  if (n < 1) return 0;
  // splitmix64: small, fast and well mixed; the range is reduced without bias by
  // rejecting the short tail.
  const std::uint64_t range = static_cast<std::uint64_t>(n);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  for (;;) {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    if (z < limit) return static_cast<int>(z % range);
  }
}

}  // namespace store
