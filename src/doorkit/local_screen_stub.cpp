// A minimal local screen so the console can be built and tested before the real one
// lands; to be deleted when local_screen.cpp arrives.
#include <algorithm>

#include "doorkit/local_screen.h"

namespace doorkit {

// rows_ is declared ahead of cells_ and windowBottom_, and members are initialised in declaration
// order, so both use the corrected count rather than the argument.
LocalScreen::LocalScreen(int rows)
    : rows_(std::max(rows, 1)),
      cells_(static_cast<std::size_t>(kColumns * rows_)),
      windowBottom_(rows_) {}

void LocalScreen::Resize(int rows) {
  rows_ = std::max(rows, 1);
  cells_.assign(static_cast<std::size_t>(kColumns * rows_), Cell{});
  windowTop_ = 1;
  windowBottom_ = rows_;
  cursorRow_ = 1;
  cursorColumn_ = 1;
  ++version_;
}

LocalScreen::Cell LocalScreen::At(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > kColumns) return Cell{};
  return cells_[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
}

// Does no range check, unlike At, so callers must pass a position on the screen. Rows lie one
// after another: row 2, column 1 is index 80.
LocalScreen::Cell& LocalScreen::CellAt(int row, int column) {
  return cells_[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
}

void LocalScreen::SetWindow(int top, int bottom) {
  windowTop_ = std::clamp(top, 1, rows_);
  // Clamped against the top just stored, so a bottom above it gives a one-row window:
  // SetWindow(30, 0) on 25 rows becomes 25..25.
  windowBottom_ = std::clamp(bottom, windowTop_, rows_);
  ++version_;
}

void LocalScreen::GotoXY(int column, int row) {
  cursorColumn_ = std::clamp(column, 1, kColumns);
  cursorRow_ = std::clamp(row, 1, rows_);
  ++version_;
}

void LocalScreen::SetForeground(std::uint8_t color) {
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0xF0) | (color & 0x0F));
}

void LocalScreen::SetBackground(std::uint8_t color) {
  // 0x8F keeps the foreground and bit 7 while the three background bits are replaced; colour 1
  // over 0x07 gives 0x17.
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x8F) | ((color & 0x07) << 4));
}

void LocalScreen::ScrollWindowUp() {
  // Goes from the top down so that each row is read before it is overwritten. In a one-row window
  // nothing is copied.
  for (int row = windowTop_; row < windowBottom_; ++row)
    for (int column = 1; column <= kColumns; ++column) CellAt(row, column) = CellAt(row + 1, column);
  for (int column = 1; column <= kColumns; ++column) CellAt(windowBottom_, column) = Cell{' ', attribute_};
}

void LocalScreen::LineFeed() {
  // A cursor below the window moves down without scrolling and stays put on the screen's last row.
  if (cursorRow_ == windowBottom_) {
    ScrollWindowUp();
  } else if (cursorRow_ < rows_) {
    ++cursorRow_;
  }
}

void LocalScreen::PutChar(std::uint8_t ch) {
  switch (ch) {
    case 13: cursorColumn_ = 1; return;
    case 10: LineFeed(); return;
    case 8: if (cursorColumn_ > 1) --cursorColumn_; return;
    case 7: return;
    default: break;
  }
  CellAt(cursorRow_, cursorColumn_) = Cell{ch, attribute_};
  // The wrap comes right after the glyph in column 80; at column 81 CellAt would address the next
  // row.
  if (++cursorColumn_ > kColumns) {
    cursorColumn_ = 1;
    LineFeed();
  }
}

void LocalScreen::Write(std::string_view bytes) {
  for (char c : bytes) PutChar(static_cast<std::uint8_t>(c));
  ++version_;
}

void LocalScreen::NewLine() { Write("\r\n"); }

void LocalScreen::ClearWindow() {
  for (int row = windowTop_; row <= windowBottom_; ++row)
    for (int column = 1; column <= kColumns; ++column) CellAt(row, column) = Cell{' ', attribute_};
  cursorRow_ = windowTop_;
  cursorColumn_ = 1;
  ++version_;
}

void LocalScreen::ClearAll() {
  std::fill(cells_.begin(), cells_.end(), Cell{' ', attribute_});
  cursorRow_ = 1;
  cursorColumn_ = 1;
  ++version_;
}

void LocalScreen::ClearToEndOfLine() {
  for (int column = cursorColumn_; column <= kColumns; ++column) CellAt(cursorRow_, column) = Cell{' ', attribute_};
  ++version_;
}

LocalScreen::Saved LocalScreen::Save() const {
  Saved saved;
  // On a screen with fewer than 25 rows, At supplies blank cells for the missing ones.
  for (int row = 1; row <= kSavedRows; ++row)
    for (int column = 1; column <= kColumns; ++column)
      saved.cells[static_cast<std::size_t>((row - 1) * kColumns + column - 1)] = At(row, column);
  saved.row = cursorRow_;
  saved.column = cursorColumn_;
  return saved;
}

void LocalScreen::Restore(const Saved& saved) {
  for (int row = 1; row <= std::min(rows_, kSavedRows); ++row)
    for (int column = 1; column <= kColumns; ++column)
      CellAt(row, column) = saved.cells[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
  // GotoXY clamps a cursor saved on a taller screen to this one, and bumps the version.
  GotoXY(saved.column, saved.row);
}

std::string LocalScreen::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text += static_cast<char>(At(row, column).character);
  return text;
}

}  // namespace doorkit
