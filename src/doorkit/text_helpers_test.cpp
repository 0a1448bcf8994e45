/*
 * Pins down the edge cases of the text and file helpers: non-ASCII bytes, short names, the limits
 * of 16-bit numbers, and erasing a file that is already gone.
 */
#include "doorkit/text_helpers.h"

#include <gtest/gtest.h>

#include "doorkit/program_end.h"
#include "testing/temp_game_dir.h"

namespace doorkit {
namespace {

TEST(TextHelpersTest, Case) {
  // The last byte lies outside ASCII and must come through both conversions unchanged.
  EXPECT_EQ("ABC XYZ 1;\xe9", UpperCase("abc xYz 1;\xe9"));
  EXPECT_EQ("abc xyz 1;\xc9", LowerCase("ABC xYz 1;\xc9"));
}

TEST(TextHelpersTest, ProperName) {
  // "AB" falls under the two-character limit, two blanks in a row still start a part, and an
  // apostrophe does not.
  struct Case { const char* in; const char* out; } cases[] = {
      {"JOHN SMITH-JONES", "John Smith-Jones"}, {"JOHN Q", "John Q"}, {"AB", "ab"},
      {"a.b,c:d;e_f", "A.B,C:D;E_F"},           {"", ""},             {"x  y", "X  Y"},
      {"o'neil", "O'neil"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.out, ProperName(c.in)) << c.in;
}

TEST(TextHelpersTest, NumbersToText) {
  EXPECT_EQ("-32768", IntToText(-32768));
  EXPECT_EQ("0", IntToText(0));
  EXPECT_EQ("65535", WordToText(65535));
}

TEST(TextHelpersTest, Files) {
  harness::TempGameDir dir(false);
  dir.Write("A.TXT", "x");
  EXPECT_TRUE(FileExists(dir.File("A.TXT")));
  EXPECT_FALSE(FileExists(dir.File("B.TXT")));
  EXPECT_FALSE(FileExists(dir.path().string()));
  EraseFile(dir.File("A.TXT"));
  EXPECT_FALSE(FileExists(dir.File("A.TXT")));
  // The second erase must fail, and the exception must carry the name and a system error.
  try {
    EraseFile(dir.File("A.TXT"));
    FAIL() << "no error";
  } catch (const FatalFileError& e) {
    EXPECT_EQ(dir.File("A.TXT"), e.file());
    EXPECT_NE(0, e.error());
  }
}

}  // namespace
}  // namespace doorkit
