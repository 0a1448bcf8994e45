#pragma once
// The local console as plain data: 80 columns by `rows` cells with PC attributes, a
// cursor and an output window. Every "cursor column" a dialogue asks comes from here.
// No I/O; the sysop terminal draws it.
#include <array>
#include <cstdint>
#include <string_view>
#include <string>
#include <vector>

namespace doorkit {

class LocalScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kSavedRows = 25;

  struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;  // background << 4 | foreground
    bool operator==(const Cell&) const = default;
  };

  // What Save keeps: 80 x 25 cells (4000 bytes' worth) and the cursor.
  struct Saved {
    std::array<Cell, kColumns * kSavedRows> cells{};
    int row = 1;
    int column = 1;
  };

  explicit LocalScreen(int rows = 25);

  int rows() const { return rows_; }
  // Changes the number of rows (the tall mode; clamped to 2..200); clears the screen
  // and resets the window to rows 1..rows-1.
  void Resize(int rows);

  // 1-based cell access; out-of-range positions read as a blank cell.
  Cell At(int row, int column) const;
  int CursorRow() const { return cursorRow_; }
  int CursorColumn() const { return cursorColumn_; }
  bool CursorVisible() const { return cursorVisible_; }
  void ShowCursor(bool visible);

  // Output window rows top..bottom (1-based, inclusive); clamped to the screen. A cursor
  // above or below the new window moves to its nearest row.
  void SetWindow(int top, int bottom);
  int WindowTop() const { return windowTop_; }
  int WindowBottom() const { return windowBottom_; }

  // Cursor to an absolute screen position, clamped to the screen.
  void GotoXY(int column, int row);

  void SetForeground(std::uint8_t color);  // 0..15
  void SetBackground(std::uint8_t color);  // 0..7
  std::uint8_t Foreground() const { return attribute_ & 0x0F; }
  std::uint8_t Background() const { return (attribute_ >> 4) & 0x07; }
  std::uint8_t Attribute() const { return attribute_; }
  void SetAttribute(std::uint8_t attribute) { attribute_ = attribute; }

  // Writes bytes at the cursor in the current attribute, as the PC console does:
  // CR to column 1, LF down one row (scrolling the window at its bottom), BS one left
  // (not past column 1), BEL ignored, every other byte shown as its CP437 glyph; the
  // cursor wraps to the next row after column 80.
  void Write(std::string_view bytes);
  // CR LF.
  void NewLine();
  // Clears the output window in the current attribute and homes the cursor in it.
  void ClearWindow();
  // Clears the whole screen and homes the cursor.
  void ClearAll();
  // Blanks from the cursor to the end of its row.
  void ClearToEndOfLine();

  Saved Save() const;
  void Restore(const Saved& saved);

  // The text of one row (characters only, trailing blanks kept), for tests; "" for a
  // row that is not on the screen.
  std::string RowText(int row) const;

  // Bumped on every change, so a drawer can skip unchanged frames.
  std::uint64_t Version() const { return version_; }

 private:
  void PutChar(std::uint8_t ch);
  void LineFeed();
  void ScrollWindowUp();
  Cell& CellAt(int row, int column);
  Cell* RowCells(int row);

  int rows_;
  std::vector<Cell> cells_;
  // Where each screen row's 80 cells sit in cells_: a scroll turns this list instead of
  // moving the window's cells.
  std::vector<int> rowStorage_;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = true;
  int windowTop_ = 1;
  int windowBottom_;
  std::uint8_t attribute_ = 0x07;
  std::uint64_t version_ = 0;
};

}  // namespace doorkit
