// Feeds arbitrary bytes to the local ANSI interpreter, whole and split at a point the
// input picks, and checks that the cursor stays inside the output window and that the
// split makes no difference.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "doorkit/local_ansi.h"
#include "doorkit/local_screen.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

class CountingMusic final : public doorkit::AnsiMusic {
 public:
  void PlayMusic(std::string_view text) override {
    Check(text.size() < doorkit::LocalAnsi::kMaxSequence);
    ++played;
  }
  void SetMusicDefaults() override {}
  int played = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t split = data[0] % size;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  doorkit::LocalScreen whole;
  whole.SetWindow(1, whole.rows() - 1);
  doorkit::LocalScreen pieces = whole;
  doorkit::LocalAnsi wholeAnsi;
  doorkit::LocalAnsi piecesAnsi;
  CountingMusic wholeMusic;
  CountingMusic piecesMusic;

  wholeAnsi.Feed(bytes, whole, &wholeMusic);
  piecesAnsi.Feed(bytes.substr(0, split), pieces, &piecesMusic);
  for (char c : bytes.substr(split)) piecesAnsi.LocalAnsiChar(static_cast<std::uint8_t>(c), pieces, &piecesMusic);

  Check(whole.CursorRow() >= whole.WindowTop() && whole.CursorRow() <= whole.WindowBottom());
  Check(whole.CursorColumn() >= 1 && whole.CursorColumn() <= doorkit::LocalScreen::kColumns);
  Check(whole.CursorRow() == pieces.CursorRow() && whole.CursorColumn() == pieces.CursorColumn());
  Check(whole.Attribute() == pieces.Attribute());
  Check(wholeMusic.played == piecesMusic.played);
  for (int row = 1; row <= whole.rows(); ++row)
    for (int column = 1; column <= doorkit::LocalScreen::kColumns; ++column)
      Check(whole.At(row, column) == pieces.At(row, column));
  return 0;
}
