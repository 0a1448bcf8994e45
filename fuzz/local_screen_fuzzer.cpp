// Drives the local screen with arbitrary bytes and operations and checks that cursor and
// window never leave the screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "doorkit/local_screen.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Runs after each operation, so an abort points at the one that broke a rule. Asking for the last
// row's text also shows that the stored rows still match rows() after a resize.
void CheckInvariants(const doorkit::LocalScreen& screen) {
  Check(screen.CursorRow() >= 1 && screen.CursorRow() <= screen.rows());
  Check(screen.CursorColumn() >= 1 && screen.CursorColumn() <= doorkit::LocalScreen::kColumns);
  Check(screen.WindowTop() >= 1 && screen.WindowTop() <= screen.WindowBottom());
  Check(screen.WindowBottom() <= screen.rows());
  Check(screen.RowText(screen.rows()).size() == doorkit::LocalScreen::kColumns);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  doorkit::LocalScreen screen;
  std::size_t i = 0;
  // Yields 0 once the input is used up, so an operation cut short still gets its arguments.
  auto next = [&]() -> int { return i < size ? data[i++] : 0; };
  // A signed byte times three spans -384 to 381, so positions also fall outside the screen: 0xFF
  // becomes -1, then -3.
  auto signedNext = [&]() -> int { return static_cast<std::int8_t>(next()) * 3; };
  while (i < size) {
    switch (next() % 11) {
      case 0: {
        const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(next()), size - i);
        screen.Write(std::string_view(reinterpret_cast<const char*>(data + i), length));
        i += length;
        break;
      }
      case 1: {
        // Read into a local first, because C++ leaves the evaluation order of arguments open and
        // an input must replay identically.
        const int column = signedNext();
        screen.GotoXY(column, signedNext());
        break;
      }
      case 2: {
        const int top = signedNext();
        screen.SetWindow(top, signedNext());
        break;
      }
      case 3: screen.ClearWindow(); break;
      case 4: screen.ClearAll(); break;
      case 5: screen.ClearToEndOfLine(); break;
      case 6: {
        const doorkit::LocalScreen::Saved saved = screen.Save();
        screen.Write("\r\nbetween");
        screen.Restore(saved);
        break;
      }
      // Requests 0 to 59 rows; even after 0 the check below demands a cursor row of at least 1.
      case 7: screen.Resize(next() % 60); break;
      case 8: screen.SetForeground(static_cast<std::uint8_t>(next())); break;
      case 9: screen.SetBackground(static_cast<std::uint8_t>(next())); break;
      default: screen.NewLine(); break;
    }
    CheckInvariants(screen);
  }
  return 0;
}
