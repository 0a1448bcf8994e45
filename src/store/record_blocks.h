#pragma once
// Reading a run of fixed-size records many at a time: a pass over thousands of small
// records costs a handful of system calls instead of one or two per record.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

namespace store {

inline constexpr int kRecordsPerBlock = 256;

// Calls each(n, bytes) for the records first..end-1 in order, reading them with
// read(offset, span) at most kRecordsPerBlock at a time. `each` sees bytes read before
// it was called for that block, so it may write record n itself.
template <typename Read, typename Each>
void ForEachRecordBlock(std::size_t recordSize, int first, int end, Read&& read, Each&& each) {
  if (first < 0) first = 0;
  if (first >= end) return;
  // Left uninitialised: every byte is read into before it is looked at.
  const auto block = std::make_unique_for_overwrite<std::uint8_t[]>(
      std::size_t(std::min(kRecordsPerBlock, end - first)) * recordSize);
  for (int start = first; start < end; start += kRecordsPerBlock) {
    const int count = std::min(kRecordsPerBlock, end - start);
    read(std::uint64_t(start) * recordSize,
         std::span<std::uint8_t>(block.get(), std::size_t(count) * recordSize));
    for (int i = 0; i < count; ++i)
      each(start + i, std::span<const std::uint8_t>(block.get() + std::size_t(i) * recordSize,
                                                    recordSize));
  }
}

}  // namespace store
