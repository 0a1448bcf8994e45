#pragma once
// Fixed-width little-endian coding of record fields at explicit offsets: the bytes do
// not depend on the host's byte order or alignment (a little-endian host copies them
// whole, any other shifts). Offsets come from the layout constants of each record,
// which are checked at compile time.
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "store/comp.h"

namespace store {

inline void EncodeFixed16(std::uint8_t* dst, std::uint16_t value) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(dst, &value, sizeof value);
    return;
  }
  dst[0] = static_cast<std::uint8_t>(value);
  dst[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void EncodeFixed64(std::uint8_t* dst, std::uint64_t value) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(dst, &value, sizeof value);
    return;
  }
  for (int i = 0; i < 8; ++i) dst[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::uint16_t DecodeFixed16(const std::uint8_t* src) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint16_t value;
    std::memcpy(&value, src, sizeof value);
    return value;
  }
  return static_cast<std::uint16_t>(src[0] | (src[1] << 8));
}

inline std::uint64_t DecodeFixed64(const std::uint8_t* src) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t value;
    std::memcpy(&value, src, sizeof value);
    return value;
  }
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(src[i]) << (8 * i);
  return value;
}

// Field access on a record buffer. Signed fields are two's complement, which the
// unsigned/signed conversions preserve in C++20.
inline std::uint8_t GetByte(std::span<const std::uint8_t> in, std::size_t offset) {
  assert(offset < in.size());
  return in[offset];
}
inline std::int16_t GetShort(std::span<const std::uint8_t> in, std::size_t offset) {
  assert(offset + 2 <= in.size());
  return static_cast<std::int16_t>(DecodeFixed16(in.data() + offset));
}
inline Comp GetComp(std::span<const std::uint8_t> in, std::size_t offset) {
  assert(offset + 8 <= in.size());
  return static_cast<Comp>(DecodeFixed64(in.data() + offset));
}
template <std::size_t N>
void GetBytes(std::span<const std::uint8_t> in, std::size_t offset,
              std::array<std::uint8_t, N>& out) {
  assert(offset + N <= in.size());
  std::copy_n(in.data() + offset, N, out.data());
}

inline void PutByte(std::span<std::uint8_t> out, std::size_t offset, std::uint8_t value) {
  assert(offset < out.size());
  out[offset] = value;
}
inline void PutShort(std::span<std::uint8_t> out, std::size_t offset, std::int16_t value) {
  assert(offset + 2 <= out.size());
  EncodeFixed16(out.data() + offset, static_cast<std::uint16_t>(value));
}
inline void PutComp(std::span<std::uint8_t> out, std::size_t offset, Comp value) {
  assert(offset + 8 <= out.size());
  EncodeFixed64(out.data() + offset, static_cast<std::uint64_t>(value));
}
template <std::size_t N>
void PutBytes(std::span<std::uint8_t> out, std::size_t offset,
              const std::array<std::uint8_t, N>& in) {
  assert(offset + N <= out.size());
  std::copy_n(in.data(), N, out.data() + offset);
}

// A fixed-size window into a record buffer, for nested records (device slots).
template <std::size_t N>
std::span<const std::uint8_t, N> SubRecord(std::span<const std::uint8_t> in,
                                           std::size_t offset) {
  assert(offset + N <= in.size());
  return std::span<const std::uint8_t, N>(in.data() + offset, N);
}
template <std::size_t N>
std::span<std::uint8_t, N> SubRecordOut(std::span<std::uint8_t> out, std::size_t offset) {
  assert(offset + N <= out.size());
  return std::span<std::uint8_t, N>(out.data() + offset, N);
}

}  // namespace store
