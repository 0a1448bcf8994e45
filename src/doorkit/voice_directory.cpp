/*
 * Walks the fixed-size entries at the front of a byte buffer, collecting each length and the
 * largest low word among them.
 */
#include "doorkit/voice_directory.h"

#include <algorithm>

namespace doorkit {

std::optional<VoiceDirectory> ParseVoiceDirectory(std::string_view bytes) {
  if (bytes.size() < kVoiceDirectorySize) return std::nullopt;
  VoiceDirectory directory;
  for (std::size_t k = 0; k < kVoiceEntries; ++k) {
    const std::size_t at = k * kVoiceEntrySize + kVoiceLengthOffset;
    std::uint32_t length = 0;
    // Lowest byte first; the uint8_t cast stops bytes from 0x80 up from sign-extending over the
    // higher ones.
    for (std::size_t b = 0; b < 4; ++b)
      length |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + b])) << (8 * b);
    directory.lengths[k] = length;
    directory.maxVoiceLength = std::max(directory.maxVoiceLength, static_cast<std::uint16_t>(length & 0xFFFF));
  }
  return directory;
}

}  // namespace doorkit
