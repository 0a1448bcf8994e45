#include "doorkit/local_screen.h"

#include <algorithm>
#include <cstring>

#include "doorkit/control_keys.h"

namespace doorkit {

namespace {
// Tall modes go to 50 rows; the upper bound only keeps a bad setting from eating memory.
constexpr int kMinRows = 2;
constexpr int kMaxRows = 200;

// The bytes Write gives a meaning to; every other byte is a glyph.
constexpr bool IsControl(std::uint8_t ch) {
  return ch == kBell || ch == kBackspace || ch == kLineFeed || ch == kEnter;
}

// How many bytes from `text` on, at most `limit`, are glyphs. Control bytes are all below
// 14, so eight bytes at a time are passed over while none of them is that low.
std::size_t GlyphRun(const char* text, std::size_t limit) {
  constexpr std::uint64_t kEachByte = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t length = 0;
  for (; length + 8 <= limit; length += 8) {
    std::uint64_t word;
    std::memcpy(&word, text + length, sizeof word);
    if (((word - kEachByte * 14) & ~word & kHighBits) != 0) break;
  }
  while (length < limit && !IsControl(static_cast<std::uint8_t>(text[length]))) ++length;
  return length;
}

}  // namespace

LocalScreen::LocalScreen(int rows) : rows_(0), windowBottom_(0) { Resize(rows); }

void LocalScreen::Resize(int rows) {
  rows_ = std::clamp(rows, kMinRows, kMaxRows);
  cells_.assign(static_cast<std::size_t>(rows_) * kColumns, Cell{' ', attribute_});
  rowStorage_.resize(static_cast<std::size_t>(rows_));
  for (int row = 0; row < rows_; ++row) rowStorage_[static_cast<std::size_t>(row)] = row;
  windowTop_ = 1;
  windowBottom_ = rows_ - 1;
  cursorRow_ = 1;
  cursorColumn_ = 1;
  ++version_;
}

LocalScreen::Cell LocalScreen::At(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > kColumns) return Cell{};
  return cells_[static_cast<std::size_t>(rowStorage_[static_cast<std::size_t>(row - 1)]) * kColumns +
                static_cast<std::size_t>(column - 1)];
}

LocalScreen::Cell* LocalScreen::RowCells(int row) {
  return cells_.data() +
         static_cast<std::size_t>(rowStorage_[static_cast<std::size_t>(row - 1)]) * kColumns;
}

LocalScreen::Cell& LocalScreen::CellAt(int row, int column) {
  return RowCells(row)[column - 1];
}

void LocalScreen::ShowCursor(bool visible) {
  if (visible == cursorVisible_) return;
  cursorVisible_ = visible;
  ++version_;
}

void LocalScreen::SetWindow(int top, int bottom) {
  windowTop_ = std::clamp(top, 1, rows_);
  windowBottom_ = std::clamp(bottom, windowTop_, rows_);
  // Output always starts inside the window, as on the PC.
  cursorRow_ = std::clamp(cursorRow_, windowTop_, windowBottom_);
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
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x8F) | ((color & 0x07) << 4));
}

void LocalScreen::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  const char* next = bytes.data();
  const char* const end = next + bytes.size();
  while (next != end) {
    if (IsControl(static_cast<std::uint8_t>(*next))) {
      PutChar(static_cast<std::uint8_t>(*next++));
      continue;
    }
    // Glyphs up to the next control byte or the row's end are stored in one pass; the
    // row is looked up again after each wrap, since a scroll moves it. Locals only in
    // the loop: a byte store could otherwise alias every member.
    const char* const runStart = next;
    next += GlyphRun(next, static_cast<std::size_t>(
                               std::min<std::ptrdiff_t>(end - next, kColumns - cursorColumn_ + 1)));
    const std::uint8_t attribute = attribute_;
    Cell* out = RowCells(cursorRow_) + (cursorColumn_ - 1);
    for (const char* glyph = runStart; glyph != next; ++glyph)
      *out++ = Cell{static_cast<std::uint8_t>(*glyph), attribute};
    cursorColumn_ += static_cast<int>(next - runStart);
    if (cursorColumn_ > kColumns) {
      cursorColumn_ = 1;
      LineFeed();
    }
  }
  ++version_;
}

void LocalScreen::NewLine() { Write("\r\n"); }

void LocalScreen::PutChar(std::uint8_t ch) {
  switch (ch) {
    case kBell:
      return;
    case kBackspace:
      if (cursorColumn_ > 1) --cursorColumn_;
      return;
    case kLineFeed:
      LineFeed();
      return;
    case kEnter:
      cursorColumn_ = 1;
      return;
    default:
      break;
  }
  CellAt(cursorRow_, cursorColumn_) = Cell{ch, attribute_};
  if (cursorColumn_ < kColumns) {
    ++cursorColumn_;
  } else {
    cursorColumn_ = 1;
    LineFeed();
  }
}

void LocalScreen::LineFeed() {
  if (cursorRow_ == windowBottom_) {
    ScrollWindowUp();
  } else if (cursorRow_ < rows_) {
    // Below the window (placed there with GotoXY) the cursor moves but nothing scrolls.
    ++cursorRow_;
  }
}

void LocalScreen::ScrollWindowUp() {
  // The top row's storage becomes the blank bottom row; the others move up one place.
  const auto first = rowStorage_.begin() + (windowTop_ - 1);
  std::rotate(first, first + 1, rowStorage_.begin() + windowBottom_);
  Cell* const bottom = RowCells(windowBottom_);
  std::fill(bottom, bottom + kColumns, Cell{' ', attribute_});
}

void LocalScreen::ClearWindow() {
  for (int row = windowTop_; row <= windowBottom_; ++row) {
    for (int column = 1; column <= kColumns; ++column) CellAt(row, column) = Cell{' ', attribute_};
  }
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
  for (int column = cursorColumn_; column <= kColumns; ++column) {
    CellAt(cursorRow_, column) = Cell{' ', attribute_};
  }
  ++version_;
}

LocalScreen::Saved LocalScreen::Save() const {
  Saved saved;
  for (int row = 1; row <= kSavedRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      saved.cells[static_cast<std::size_t>(row - 1) * kColumns +
                  static_cast<std::size_t>(column - 1)] = At(row, column);
    }
  }
  saved.row = cursorRow_;
  saved.column = cursorColumn_;
  return saved;
}

void LocalScreen::Restore(const Saved& saved) {
  const int restoredRows = std::min(rows_, kSavedRows);
  for (int row = 1; row <= restoredRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      CellAt(row, column) = saved.cells[static_cast<std::size_t>(row - 1) * kColumns +
                                        static_cast<std::size_t>(column - 1)];
    }
  }
  GotoXY(saved.column, saved.row);
}

std::string LocalScreen::RowText(int row) const {
  std::string text;
  if (row < 1 || row > rows_) return text;
  text.reserve(kColumns);
  for (int column = 1; column <= kColumns; ++column) {
    text += static_cast<char>(At(row, column).character);
  }
  return text;
}

}  // namespace doorkit
