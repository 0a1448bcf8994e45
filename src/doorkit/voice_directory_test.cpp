/*
 * Builds directories in memory and parses them, checking that first and last entries are read from
 * the right place, that the buffer size comes from low words, and that size limits hold.
 */
#include "doorkit/voice_directory.h"

#include <gtest/gtest.h>

#include <string>

namespace doorkit {
namespace {

// Writes a length as the parser reads it, four bytes with the lowest first.
void PutLength(std::string& bytes, std::size_t entry, std::uint32_t length) {
  for (std::size_t b = 0; b < 4; ++b)
    bytes[entry * kVoiceEntrySize + kVoiceLengthOffset + b] = static_cast<char>((length >> (8 * b)) & 0xFF);
}

TEST(VoiceDirectoryTest, TheLargestLengthsLowSixteenBitsSizeTheBuffers) {
  struct Case {
    std::uint32_t first;
    std::uint32_t last;
    std::uint16_t maxVoiceLength;
  };
  // 0x00010005 is the largest length in its case, yet its low word 5 sets the result.
  for (const Case& c : {Case{0, 0, 0}, Case{1200, 800, 1200}, Case{7, 65535, 65535},
                        Case{0x00010005, 3, 5},  // only the low word counts
                        Case{0xFFFFFFFF, 0, 0xFFFF}}) {
    // The filler 'x' would spoil the results if the parser read outside the length fields, which
    // are therefore zeroed one by one.
    std::string bytes(kVoiceDirectorySize, 'x');
    for (std::size_t k = 0; k < kVoiceEntries; ++k) PutLength(bytes, k, 0);
    PutLength(bytes, 0, c.first);
    PutLength(bytes, kVoiceEntries - 1, c.last);
    const auto directory = ParseVoiceDirectory(bytes);
    ASSERT_TRUE(directory.has_value());
    EXPECT_EQ(c.first, directory->lengths.front());
    EXPECT_EQ(c.last, directory->lengths.back());
    EXPECT_EQ(c.maxVoiceLength, directory->maxVoiceLength) << c.first << " " << c.last;
  }
}

TEST(VoiceDirectoryTest, NeedsTheWholeDirectoryAndIgnoresWhatFollows) {
  EXPECT_EQ(9945u, kVoiceDirectorySize);
  EXPECT_FALSE(ParseVoiceDirectory("").has_value());
  // One byte short is already too short.
  EXPECT_FALSE(ParseVoiceDirectory(std::string(kVoiceDirectorySize - 1, '\0')).has_value());
  std::string bytes(kVoiceDirectorySize, '\0');
  PutLength(bytes, 3, 42);
  bytes += "voice data that follows the directory";
  const auto directory = ParseVoiceDirectory(bytes);
  ASSERT_TRUE(directory.has_value());
  EXPECT_EQ(42u, directory->lengths[3]);
  EXPECT_EQ(42, directory->maxVoiceLength);
}

}  // namespace
}  // namespace doorkit
