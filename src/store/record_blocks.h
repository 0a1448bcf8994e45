#pragma once
// Reading a run of fixed-size records many at a time: a pass over thousands of small
// records costs a handful of system calls instead of one or two per record.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>

namespace store {

// Small enough for the allocator to reuse the same memory for every block and pass.
inline constexpr std::size_t kBlockBytes = 64 * 1024;

// Calls each(n, bytes) for the records first..end-1 in order, reading them with
// read(offset, span) as many at a time as fit in kBlockBytes (at least one). `each` sees bytes read before
// it was called for that block, so it may write record n itself.
template <typename Read, typename Each>
void ForEachRecordBlock(std::size_t recordSize, int first, int end, Read&& read, Each&& each) {
  if (first < 0) first = 0;
  if (first >= end || recordSize == 0) return;
  const int perBlock = static_cast<int>(std::max<std::size_t>(1, kBlockBytes / recordSize));
  // Left uninitialised: every byte is read into before it is looked at.
  const auto block = std::make_unique_for_overwrite<std::uint8_t[]>(
      std::size_t(std::min(perBlock, end - first)) * recordSize);
  for (int start = first; start < end; start += perBlock) {
    const int count = std::min(perBlock, end - start);
    read(std::uint64_t(start) * recordSize,
         std::span<std::uint8_t>(block.get(), std::size_t(count) * recordSize));
    for (int i = 0; i < count; ++i)
      each(start + i, std::span<const std::uint8_t>(block.get() + std::size_t(i) * recordSize,
                                                    recordSize));
  }
}

}  // namespace store
