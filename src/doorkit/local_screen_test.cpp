#include "doorkit/local_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace doorkit {
namespace {

std::string Padded(std::string text) {
  text.resize(LocalScreen::kColumns, ' ');
  return text;
}

struct WriteCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> rows;  // expected rows 1.. (unpadded)
  int row;
  int column;
};

TEST(LocalScreenTest, WriteSequences) {
  const std::string eighty(80, 'x');
  const std::vector<WriteCase> cases = {
      {"plain", "Hello", {"Hello"}, 1, 6},
      {"crlf", "ab\r\ncd", {"ab", "cd"}, 2, 3},
      {"lf keeps column", "ab\ncd", {"ab", "  cd"}, 2, 5},
      {"cr overwrites", "abc\rX", {"Xbc"}, 1, 2},
      {"backspace moves left only", "abc\b\bZ", {"aZc"}, 1, 3},
      {"backspace stops at column 1", "\b\b\bA", {"A"}, 1, 2},
      {"bell is not shown", "a\ab", {"ab"}, 1, 3},
      {"other controls are glyphs", std::string("\x01\x1b\x0c", 3), {"\x01\x1b\x0c"}, 1, 4},
      {"wrap after column 80", eighty + "y", {eighty, "y"}, 2, 2},
      {"exactly 80 moves to next row", eighty, {eighty, ""}, 2, 1},
      {"high bytes kept", "\xc9\xcd\xbb", {"\xc9\xcd\xbb"}, 1, 4},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    LocalScreen screen;
    screen.Write(c.bytes);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(Padded(c.rows[i]), screen.RowText(static_cast<int>(i) + 1)) << "row " << i + 1;
    }
    EXPECT_EQ(c.row, screen.CursorRow());
    EXPECT_EQ(c.column, screen.CursorColumn());
  }
}

TEST(LocalScreenTest, ScrollsInsideWindowAndLeavesStatusRow) {
  LocalScreen screen(25);
  ASSERT_EQ(1, screen.WindowTop());
  ASSERT_EQ(24, screen.WindowBottom());
  screen.GotoXY(1, 25);
  screen.Write("STATUS");
  screen.GotoXY(1, 1);
  for (int i = 1; i <= 30; ++i) {
    screen.Write("line " + std::to_string(i));
    screen.NewLine();
  }
  // 30 lines and a final line end in a 24-row window: line 8 has reached the top.
  EXPECT_EQ(Padded("line 8"), screen.RowText(1));
  EXPECT_EQ(Padded("line 30"), screen.RowText(23));
  EXPECT_EQ(Padded(""), screen.RowText(24));
  EXPECT_EQ(Padded("STATUS"), screen.RowText(25));
  EXPECT_EQ(24, screen.CursorRow());
  EXPECT_EQ(1, screen.CursorColumn());
}

TEST(LocalScreenTest, WrapAtWindowBottomScrolls) {
  LocalScreen screen(25);
  screen.GotoXY(1, 24);
  screen.Write(std::string(80, 'a') + "b");
  EXPECT_EQ(Padded(std::string(80, 'a')), screen.RowText(23));
  EXPECT_EQ(Padded("b"), screen.RowText(24));
  EXPECT_EQ(Padded(""), screen.RowText(25));
}

TEST(LocalScreenTest, InnerWindowScrollsOnlyItsRows) {
  LocalScreen screen(25);
  screen.Write("top");
  screen.SetWindow(5, 7);
  EXPECT_EQ(5, screen.CursorRow());  // pulled into the window
  screen.Write("a\r\nb\r\nc\r\nd");
  EXPECT_EQ(Padded("top"), screen.RowText(1));
  EXPECT_EQ(Padded("b"), screen.RowText(5));
  EXPECT_EQ(Padded("c"), screen.RowText(6));
  EXPECT_EQ(Padded("d"), screen.RowText(7));
  EXPECT_EQ(Padded(""), screen.RowText(8));
}

TEST(LocalScreenTest, FullScreenWindowForStatusLine) {
  LocalScreen screen(25);
  screen.SetWindow(1, 25);
  screen.GotoXY(70, 25);
  screen.Write("4:60");
  screen.SetWindow(1, 24);
  EXPECT_EQ(Padded(std::string(69, ' ') + "4:60"), screen.RowText(25));
  EXPECT_EQ(24, screen.CursorRow());  // outside the restored window
}

TEST(LocalScreenTest, ColoursAndClears) {
  LocalScreen screen;
  screen.SetForeground(14);
  screen.SetBackground(1);
  EXPECT_EQ(0x1E, screen.Attribute());
  screen.Write("ab");
  EXPECT_EQ((LocalScreen::Cell{'a', 0x1E}), screen.At(1, 1));
  screen.SetForeground(0x1F);  // out-of-range colours keep their low bits
  screen.SetBackground(9);
  EXPECT_EQ(15, screen.Foreground());
  EXPECT_EQ(1, screen.Background());

  screen.GotoXY(1, 1);
  screen.SetAttribute(0x70);
  screen.GotoXY(2, 1);
  screen.ClearToEndOfLine();
  EXPECT_EQ((LocalScreen::Cell{'a', 0x1E}), screen.At(1, 1));
  EXPECT_EQ((LocalScreen::Cell{' ', 0x70}), screen.At(1, 2));
  EXPECT_EQ((LocalScreen::Cell{' ', 0x70}), screen.At(1, 80));
  EXPECT_EQ(2, screen.CursorColumn());

  screen.GotoXY(1, 25);
  screen.Write("status");
  screen.GotoXY(10, 10);
  screen.ClearWindow();
  EXPECT_EQ(Padded("status"), screen.RowText(25));
  EXPECT_EQ(Padded(""), screen.RowText(1));
  EXPECT_EQ(1, screen.CursorRow());
  EXPECT_EQ(1, screen.CursorColumn());

  screen.GotoXY(10, 10);
  screen.ClearAll();
  EXPECT_EQ(Padded(""), screen.RowText(25));
  EXPECT_EQ((LocalScreen::Cell{' ', 0x70}), screen.At(25, 1));
}

TEST(LocalScreenTest, SaveAndRestore) {
  LocalScreen screen;
  screen.SetForeground(12);
  screen.Write("keep me");
  screen.GotoXY(8, 25);
  screen.Write("S");
  screen.GotoXY(3, 4);
  const LocalScreen::Saved saved = screen.Save();
  EXPECT_EQ(4, saved.row);
  EXPECT_EQ(3, saved.column);

  screen.ClearAll();
  screen.Write("other");
  screen.Restore(saved);
  EXPECT_EQ(Padded("keep me"), screen.RowText(1));
  EXPECT_EQ((LocalScreen::Cell{'k', 0x0C}), screen.At(1, 1));
  EXPECT_EQ(Padded("       S"), screen.RowText(25));
  EXPECT_EQ(4, screen.CursorRow());
  EXPECT_EQ(3, screen.CursorColumn());
}

TEST(LocalScreenTest, TallScreenRestoresOnlyFirst25Rows) {
  LocalScreen screen(50);
  EXPECT_EQ(49, screen.WindowBottom());
  screen.GotoXY(1, 40);
  const LocalScreen::Saved saved = screen.Save();
  screen.Write("below");
  screen.Restore(saved);
  EXPECT_EQ(Padded("below"), screen.RowText(40));
  EXPECT_EQ(40, screen.CursorRow());

  screen.Resize(25);
  EXPECT_EQ(25, screen.rows());
  EXPECT_EQ(24, screen.WindowBottom());
  EXPECT_EQ(Padded(""), screen.RowText(1));
  EXPECT_EQ("", screen.RowText(26));
}

TEST(LocalScreenTest, OutOfRangePositionsAreClamped) {
  LocalScreen screen(25);
  screen.GotoXY(0, -3);
  EXPECT_EQ(1, screen.CursorRow());
  EXPECT_EQ(1, screen.CursorColumn());
  screen.GotoXY(200, 99);
  EXPECT_EQ(25, screen.CursorRow());
  EXPECT_EQ(80, screen.CursorColumn());
  // Below the window a line end neither scrolls nor leaves the screen.
  screen.Write("xy\r\n");
  EXPECT_EQ(25, screen.CursorRow());
  EXPECT_EQ("y" + std::string(78, ' ') + "x", screen.RowText(25));

  screen.SetWindow(30, 0);
  EXPECT_EQ(25, screen.WindowTop());
  EXPECT_EQ(25, screen.WindowBottom());
  screen.SetWindow(-5, 99);
  EXPECT_EQ(1, screen.WindowTop());
  EXPECT_EQ(25, screen.WindowBottom());

  EXPECT_EQ(LocalScreen::Cell{}, screen.At(0, 1));
  EXPECT_EQ(LocalScreen::Cell{}, screen.At(1, 81));
  EXPECT_EQ(LocalScreen::Cell{}, screen.At(26, 1));
  EXPECT_EQ("", screen.RowText(0));

  EXPECT_EQ(2, LocalScreen(0).rows());
  EXPECT_EQ(200, LocalScreen(100000).rows());
}

TEST(LocalScreenTest, VersionChangesWithEveryVisibleChange) {
  LocalScreen screen;
  auto changes = [&screen](auto&& action) {
    const std::uint64_t before = screen.Version();
    action();
    return screen.Version() != before;
  };
  EXPECT_TRUE(changes([&] { screen.Write("a"); }));
  EXPECT_TRUE(changes([&] { screen.GotoXY(5, 5); }));
  EXPECT_TRUE(changes([&] { screen.ShowCursor(false); }));
  EXPECT_FALSE(changes([&] { screen.ShowCursor(false); }));
  EXPECT_TRUE(changes([&] { screen.ClearToEndOfLine(); }));
  EXPECT_TRUE(changes([&] { screen.Restore(screen.Save()); }));
  EXPECT_FALSE(changes([&] { screen.Write(""); }));
  EXPECT_FALSE(changes([&] { screen.SetForeground(3); }));
}

}  // namespace
}  // namespace doorkit
