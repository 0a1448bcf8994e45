/*
 * Drives LocalScreen with output bytes, cursor moves and window changes, then reads rows, cells
 * and cursor back through its public methods. The fixed cases compare against results worked out
 * by hand. PlainConsole is a second, simpler model of the same console: one test feeds it and the
 * screen the same random steps and demands equal cursors after each step and equal cells after
 * each round. Every test builds its own screens, so the tests can run in any order.
 */
#include "doorkit/local_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <random>
#include <string>
#include <vector>

namespace doorkit {
namespace {

// RowText keeps trailing blanks, so a short expected text must be filled to 80 columns before the
// two can be equal.
std::string Padded(std::string text) {
  text.resize(LocalScreen::kColumns, ' ');
  return text;
}

struct WriteCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> rows;  // expected rows 1.. (unpadded)
  // The cursor expected once all bytes are written, 1-based like the screen's own positions.
  int row;
  int column;
};

TEST(LocalScreenTest, WriteSequences) {
  const std::string eighty(80, 'x');
  // Exactly one full row. It must leave the cursor at row 2, column 1 already, without waiting for
  // an 81st glyph.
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
    // A fresh screen for each case, so the cursor starts at row 1, column 1 and no earlier text
    // shows through.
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
  // Row 25 lies below the default window 1..24, and six glyphs from column 1 do not reach the
  // wrap, so writing the status scrolls nothing.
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
  // The 80th glyph wraps on the window's bottom row, which scrolls the full row up to 23 before
  // the "b" is stored in row 24. Row 25 is outside the window and must stay blank.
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
  // Starting on row 5, the first two line ends reach row 7 and the third scrolls, so "a" is lost
  // and "b", "c" and "d" fill the window. The "top" in row 1 shows that rows above the window do
  // not move.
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
  // The four glyphs fill columns 70..73. Staying short of column 80 matters here: a wrap on the
  // last row of a full-screen window would scroll the whole screen.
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
  // Background 1 in the high four bits and foreground 14 in the low four: 0x10 | 0x0E.
  EXPECT_EQ(0x1E, screen.Attribute());
  screen.Write("ab");
  EXPECT_EQ((LocalScreen::Cell{'a', 0x1E}), screen.At(1, 1));
  screen.SetForeground(0x1F);  // out-of-range colours keep their low bits
  screen.SetBackground(9);
  EXPECT_EQ(15, screen.Foreground());
  EXPECT_EQ(1, screen.Background());

  screen.GotoXY(1, 1);
  // Changing the attribute must not recolour cells already written. The "a" in column 1 keeps
  // 0x1E, while the blanks from column 2 on take 0x70.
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
  // The default window ends at row 24, so the status text in row 25 must survive this call; the
  // later ClearAll must remove it.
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
  // Puts a mark in the last row Save keeps, so a copy that stops a row early is noticed. Column 8
  // is why seven blanks stand before the "S" below.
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
  // Foreground 12 on background 0. The colour has to come back with the character.
  EXPECT_EQ((LocalScreen::Cell{'k', 0x0C}), screen.At(1, 1));
  EXPECT_EQ(Padded("       S"), screen.RowText(25));
  EXPECT_EQ(4, screen.CursorRow());
  EXPECT_EQ(3, screen.CursorColumn());
}

TEST(LocalScreenTest, TallScreenRestoresOnlyFirst25Rows) {
  LocalScreen screen(50);
  EXPECT_EQ(49, screen.WindowBottom());
  screen.GotoXY(1, 40);
  // Taken before "below" is written. If Restore touched row 40 the text would be gone; the cursor
  // does return there, since its row is kept even beyond the 25 saved rows.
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

  // The top is clamped to 25 first and the bottom may not lie above it, so a reversed range comes
  // out as one row.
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

  // The row count is held to 2..200. With a single row, a default window ending one row above the
  // last would have no rows.
  EXPECT_EQ(2, LocalScreen(0).rows());
  EXPECT_EQ(200, LocalScreen(100000).rows());
}

// The console byte by byte, as plainly as it can be put: cells copied up on a scroll.
// The screen stores runs of glyphs at once and scrolls a list of rows; both must agree.
class PlainConsole {
 public:
  // Index(rows + 1, 1) is the position just past the last cell, which equals the number of cells:
  // 2000 for 25 rows. The window leaves out the last row, as the screen's does.
  explicit PlainConsole(int rows) : rows_(rows), bottom_(rows - 1), cells_(Index(rows + 1, 1)) {}

  void SetWindow(int top, int bottom) {
    top_ = std::clamp(top, 1, rows_);
    bottom_ = std::clamp(bottom, top_, rows_);
    // Without this the cursors would part as soon as a random window left the cursor outside it.
    row_ = std::clamp(row_, top_, bottom_);
  }
  void GotoXY(int column, int row) {
    column_ = std::clamp(column, 1, LocalScreen::kColumns);
    row_ = std::clamp(row, 1, rows_);
  }
  void Write(std::string_view bytes) {
    for (const char c : bytes) {
      const auto ch = static_cast<std::uint8_t>(c);
      if (ch == 7) continue;
      if (ch == 8) {
        if (column_ > 1) --column_;
      } else if (ch == 10) {
        LineFeed();
      } else if (ch == 13) {
        column_ = 1;
      } else {
        cells_[Index(row_, column_)] = LocalScreen::Cell{ch, attribute};
        if (column_ < LocalScreen::kColumns) {
          ++column_;
        } else {
          column_ = 1;
          LineFeed();
        }
      }
    }
  }
  // Unchecked, unlike the screen's At: the row and column must be on the console.
  LocalScreen::Cell At(int row, int column) const { return cells_[Index(row, column)]; }
  int row() const { return row_; }
  int column() const { return column_; }

  // Public so that the test can set it directly, in step with SetAttribute on the screen.
  std::uint8_t attribute = 0x07;

 private:
  static std::size_t Index(int row, int column) {
    return static_cast<std::size_t>(row - 1) * LocalScreen::kColumns + static_cast<std::size_t>(column - 1);
  }
  void LineFeed() {
    // Three cases: the window's bottom row scrolls, any other row above the screen's last moves
    // down, and the last row outside the window's bottom does nothing.
    if (row_ == bottom_) {
      for (int row = top_; row < bottom_; ++row)
        for (int column = 1; column <= LocalScreen::kColumns; ++column)
          cells_[Index(row, column)] = cells_[Index(row + 1, column)];
      for (int column = 1; column <= LocalScreen::kColumns; ++column)
        cells_[Index(bottom_, column)] = LocalScreen::Cell{' ', attribute};
    } else if (row_ < rows_) {
      ++row_;
    }
  }

  int rows_;
  int top_ = 1;
  int bottom_;
  int row_ = 1;
  int column_ = 1;
  std::vector<LocalScreen::Cell> cells_;
};

TEST(LocalScreenTest, AgreesWithPlainConsoleOnMixedOutput) {
  // Glyph runs of every length across row ends and scrolls, control bytes inside them,
  // windows of one row and of the whole screen, the cursor put below the window.
  std::mt19937 random(14);
  // The NUL is appended as a one-character string because a literal converted to std::string would
  // end at it.
  const std::string alphabet = std::string("abcXYZ 0123456789.,*=\xc9\xcd\x01\x1b\x0c") +
                               "\r\n\b\a" + std::string(1, '\0');
  for (int round = 0; round < 40; ++round) {
    const int rows = round % 2 == 0 ? 25 : 7;
    LocalScreen screen(rows);
    PlainConsole plain(rows);
    for (int step = 0; step < 300; ++step) {
      // Of 20 values, one each changes the window, the cursor and the attribute; the other 17
      // write text.
      const unsigned choice = random() % 20;
      if (choice == 0) {
        // Gives 0..rows + 1, so both ends can fall just off the screen and top can exceed bottom,
        // which exercises the clamping.
        const int top = static_cast<int>(random() % (rows + 2));
        const int bottom = static_cast<int>(random() % (rows + 2));
        screen.SetWindow(top, bottom);
        plain.SetWindow(top, bottom);
      } else if (choice == 1) {
        const int column = static_cast<int>(random() % 82);
        const int row = static_cast<int>(random() % (rows + 1));
        screen.GotoXY(column, row);
        plain.GotoXY(column, row);
      } else if (choice == 2) {
        const auto attribute = static_cast<std::uint8_t>(random());
        screen.SetAttribute(attribute);
        plain.attribute = attribute;
      } else {
        std::string bytes;
        const std::size_t length = random() % 200;
        // About half the writes are nearly all letters, with one byte in 30 on average drawn from
        // the alphabet, which makes long glyph runs. The rest draw every byte from the alphabet
        // and so are dense in control bytes.
        const bool plainText = random() % 2 == 0;
        for (std::size_t i = 0; i < length; ++i)
          bytes += plainText && random() % 30 != 0 ? static_cast<char>('A' + random() % 26)
                                                   : alphabet[random() % alphabet.size()];
        screen.Write(bytes);
        plain.Write(bytes);
      }
      // Checked after each step, so a failure names the step where the cursors first differ. Cells
      // are compared once per round.
      ASSERT_EQ(plain.row(), screen.CursorRow()) << "round " << round << " step " << step;
      ASSERT_EQ(plain.column(), screen.CursorColumn()) << "round " << round << " step " << step;
    }
    for (int row = 1; row <= rows; ++row)
      for (int column = 1; column <= LocalScreen::kColumns; ++column)
        ASSERT_EQ(plain.At(row, column), screen.At(row, column))
            << "round " << round << " row " << row << " column " << column;
    // What Save keeps and Restore puts back reads through the same rows.
    const LocalScreen::Saved saved = screen.Save();
    LocalScreen copy(rows);
    // Goes to a new screen of the same height. Rounds with 7 rows cover a screen shorter than the
    // 25 rows a Saved holds.
    copy.Restore(saved);
    for (int row = 1; row <= std::min(rows, LocalScreen::kSavedRows); ++row)
      ASSERT_EQ(screen.RowText(row), copy.RowText(row)) << "round " << round << " row " << row;
  }
}

TEST(LocalScreenTest, VersionChangesWithEveryVisibleChange) {
  LocalScreen screen;
  // Runs one action and tells whether the version moved. It compares for inequality, so an action
  // may bump the counter more than once.
  auto changes = [&screen](auto&& action) {
    const std::uint64_t before = screen.Version();
    action();
    return screen.Version() != before;
  };
  EXPECT_TRUE(changes([&] { screen.Write("a"); }));
  EXPECT_TRUE(changes([&] { screen.GotoXY(5, 5); }));
  EXPECT_TRUE(changes([&] { screen.ShowCursor(false); }));
  // The cursor is already hidden, so nothing visible changes and a drawer may skip the frame.
  EXPECT_FALSE(changes([&] { screen.ShowCursor(false); }));
  EXPECT_TRUE(changes([&] { screen.ClearToEndOfLine(); }));
  // Counts as a change even though the same cells and cursor are put back.
  EXPECT_TRUE(changes([&] { screen.Restore(screen.Save()); }));
  EXPECT_FALSE(changes([&] { screen.Write(""); }));
  // A new colour affects later output, not the cells already shown.
  EXPECT_FALSE(changes([&] { screen.SetForeground(3); }));
}

}  // namespace
}  // namespace doorkit
