/*
 * Checks the code page 437 conversions in both directions, for single characters and for UTF-8
 * text. Fixed samples pin known table entries, while the loops check properties over byte ranges,
 * such as an upper-half byte surviving the trip to Unicode and back. The UTF-8 decoder keeps state
 * between bytes, so each sequence under test gets a fresh one.
 */
#include "doorkit/cp437.h"

#include <gtest/gtest.h>

namespace doorkit {
namespace {

TEST(Cp437Test, KnownGlyphs) {
  EXPECT_EQ(U' ', Cp437ToUnicode(0x00));
  EXPECT_EQ(U'\u263A', Cp437ToUnicode(0x01));
  EXPECT_EQ(U'A', Cp437ToUnicode('A'));
  EXPECT_EQ(U'\u2302', Cp437ToUnicode(0x7F));
  EXPECT_EQ(U'\u00C7', Cp437ToUnicode(0x80));
  EXPECT_EQ(U'\u2591', Cp437ToUnicode(0xB0));
  EXPECT_EQ(U'\u2554', Cp437ToUnicode(0xC9));
  EXPECT_EQ(U'\u2588', Cp437ToUnicode(0xDB));
  EXPECT_EQ(U'\u00DF', Cp437ToUnicode(0xE1));
  EXPECT_EQ(U'\u25A0', Cp437ToUnicode(0xFE));
}

TEST(Cp437Test, UpperHalfRoundTripsAndAsciiIsPrintable) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    // Only the upper half can be inverted: 0x00 and 0x20 both show a blank, which comes back as
    // 0x20.
    if (byte >= 0x80) {
      EXPECT_EQ(byte, UnicodeToCp437(Cp437ToUnicode(b))) << byte;
    }
    const char ascii = Cp437ToAscii(b);
    EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F) << byte;
  }
  EXPECT_EQ('+', Cp437ToAscii(0xC9));
  EXPECT_EQ('e', Cp437ToAscii(0x82));
}

TEST(Cp437Test, TypedCharacters) {
  EXPECT_EQ('a', UnicodeToCp437(U'a'));
  EXPECT_EQ(13, UnicodeToCp437(U'\r'));
  EXPECT_EQ(0x84, UnicodeToCp437(U'\u00E4'));  // a umlaut
  EXPECT_EQ(-1, UnicodeToCp437(U'\u4E00'));
  EXPECT_EQ(-1, UnicodeToCp437(U'\u20AC'));  // the euro came after this character set
}

}  // namespace
}  // namespace doorkit

namespace doorkit {
namespace {

TEST(Cp437Test, Utf8BothWays) {
  EXPECT_EQ("plain \x1b[1;33m\r\n", Cp437ToUtf8("plain \x1b[1;33m\r\n"));
  EXPECT_EQ("\xC3\x87\xE2\x96\x91\xC2\xA0", Cp437ToUtf8("\x80\xB0\xFF"));
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    Utf8ToCp437 back;
    int got = -1;
    for (const char c : Cp437ToUtf8(std::string(1, static_cast<char>(byte)))) got = back.Feed(static_cast<std::uint8_t>(c));
    EXPECT_EQ(byte, got);
  }
  Utf8ToCp437 keys;
  std::string typed;
  // A broken sequence is dropped, a character the PC set lacks is "?".
  for (const char c : std::string("a\xC3" "b\xE2\x82\xAC\xC3\xA9\x80z"))
    if (const int k = keys.Feed(static_cast<std::uint8_t>(c)); k >= 0) typed += static_cast<char>(k);
  // The C3 cut off by b vanishes but b arrives; the euro's three bytes give one "?", C3 A9 gives
  // 0x82, and the stray continuation byte 0x80 gives the second "?".
  EXPECT_EQ("ab?\x82?z", typed);
}

}  // namespace
}  // namespace doorkit
