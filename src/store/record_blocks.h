#pragma once
// Reading a run of fixed-size records many at a time: a pass over thousands of small
// records costs a handful of system calls instead of one or two per record.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace store {

inline constexpr int kRecordsPerBlock = 256;

// Calls each(n, bytes) for the records first..end-1 in order, reading them with
// read(offset, span) at most kRecordsPerBlock at a time. `each` sees bytes read before
// it was called for that block, so it may write record n itself.
template <typename Read, typename Each>
void ForEachRecordBlock(std::size_t recordSize, int first, int end, Read&& read, Each&& each) {
  if (first < 0) first = 0;
  std::vector<std::uint8_t> block;
  for (int start = first; start < end; start += kRecordsPerBlock) {
    const int count = std::min(kRecordsPerBlock, end - start);
    block.resize(std::size_t(count) * recordSize);
    read(std::uint64_t(start) * recordSize, std::span<std::uint8_t>(block));
    for (int i = 0; i < count; ++i)
      each(start + i, std::span<const std::uint8_t>(block.data() + std::size_t(i) * recordSize,
                                                    recordSize));
  }
}

}  // namespace store
