#pragma once
// The program's one pseudo-random generator.
#include <cstdint>

namespace store {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  // An integer from 0 to n-1, each equally likely; 0 when n < 1.
  int Below(int n);

 private:
  std::uint64_t state_ = 0;
};

}  // namespace store
