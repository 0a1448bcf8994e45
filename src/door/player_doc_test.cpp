// The shipped guide goes to callers' terminals byte for byte, paged by line feeds.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Printable ASCII, and the code page's line and block graphics.
bool ShowsOnAnyTerminal(unsigned char c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xB0 && c <= 0xDF); }

TEST(PlayerDoc, ShippedGuideFits79ColumnsInCrLfLinesOfDisplayableBytes) {
  std::ifstream in(VANTREL_SOURCE_DIR "/data/PLAYER.DOC", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string doc{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(doc.empty());
  ASSERT_EQ("\r\n", doc.substr(doc.size() - 2));

  int lineNumber = 1;
  std::size_t column = 0;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(doc[i]);
    if (c == '\r') {
      ASSERT_TRUE(i + 1 < doc.size() && doc[i + 1] == '\n') << "bare CR in line " << lineNumber;
      ++i;
      ++lineNumber;
      column = 0;
      continue;
    }
    ASSERT_TRUE(ShowsOnAnyTerminal(c)) << "byte " << int{c} << " in line " << lineNumber;
    ++column;
    ASSERT_LE(column, 79U) << "line " << lineNumber << " is too wide";
  }
}

}  // namespace
