#pragma once
// The voice directory at the start of LKTERM.VOC: 255 entries of 39 bytes, each with
// the length of its voice at byte 34. Pure.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace doorkit {

inline constexpr std::size_t kVoiceEntries = 255;
inline constexpr std::size_t kVoiceEntrySize = 39;
inline constexpr std::size_t kVoiceDirectorySize = kVoiceEntries * kVoiceEntrySize;  // 9945
inline constexpr std::size_t kVoiceLengthOffset = 34;

struct VoiceDirectory {
  std::array<std::uint32_t, kVoiceEntries> lengths{};
  // The largest length's low 16 bits: the size of each voice buffer.
  std::uint16_t maxVoiceLength = 0;
};

// The directory from the file's first bytes (more may follow); none when there are
// fewer than kVoiceDirectorySize.
std::optional<VoiceDirectory> ParseVoiceDirectory(std::string_view bytes);

}  // namespace doorkit
