#include "store/record_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace store {

// Records of 3 bytes whose first byte is their number (mod 256), read through a seam
// that counts the reads.
TEST(RecordBlocks, EveryRecordOnceInFewReads) {
  constexpr std::size_t kSize = 3;
  // 65536 / 3 gives 21845 whole records, with one byte of the block left over.
  constexpr int kPerBlock = static_cast<int>(kBlockBytes / kSize);
  // The case starting at -4 is clamped to 0 and covers 43695 records, read as 21845, 21845 and 5.
  // The last case covers 43691, one more than two blocks, and so also needs three reads.
  struct Case { int first, end, reads; } cases[] = {
      {0, 0, 0},           {5, 3, 0},           {0, 1, 1},
      {1, kPerBlock, 1},   {0, kPerBlock, 1},   {0, kPerBlock + 1, 2},
      {-4, 2 * kPerBlock + 5, 3}, {kPerBlock - 1, 3 * kPerBlock, 3}};
  for (const Case& c : cases) {
    int reads = 0;
    std::vector<int> seen;
    ForEachRecordBlock(
        kSize, c.first, c.end,
        [&reads](std::uint64_t offset, std::span<std::uint8_t> out) {
          ++reads;
          ASSERT_EQ(0u, offset % kSize);
          for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<std::uint8_t>(i % kSize == 0 ? (offset / kSize + i / kSize) : 0xEE);
        },
        [&seen](int n, std::span<const std::uint8_t> bytes) {
          ASSERT_EQ(3u, bytes.size());
          EXPECT_EQ(static_cast<std::uint8_t>(n), bytes[0]);
          seen.push_back(n);
        });
    EXPECT_EQ(c.reads, reads) << c.first << ".." << c.end;
    std::vector<int> expected;
    for (int n = std::max(c.first, 0); n < c.end; ++n) expected.push_back(n);
    EXPECT_EQ(expected, seen) << c.first << ".." << c.end;
  }
}

}  // namespace store
