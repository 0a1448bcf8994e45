#pragma once
// The local ANSI interpreter: while a file is shown, the local copy of caller output is
// fed through it so the sysop sees colours, cursor moves and clears instead of escape
// bytes. Pure: it changes a LocalScreen and hands music strings on, nothing else.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "doorkit/local_screen.h"

namespace doorkit {

// Where ANSI music strings go (ESC "[" music Ctrl-N): the text between "[" and Ctrl-N.
class AnsiMusic {
 public:
  virtual ~AnsiMusic() = default;
  AnsiMusic() = default;
  AnsiMusic(const AnsiMusic&) = delete;
  AnsiMusic& operator=(const AnsiMusic&) = delete;

  virtual void PlayMusic(std::string_view text) = 0;
  // Octave, note length, tempo and articulation back to their start values.
  virtual void SetMusicDefaults() = 0;
};

class LocalAnsi {
 public:
  // Longest sequence kept, ESC and "[" included; a longer one is dropped when it ends.
  static constexpr std::size_t kMaxSequence = 255;

  enum class State : std::uint8_t { kGround, kAfterEscape, kInSequence };

  // One byte of the local copy. Music strings go to `music` (dropped when null).
  void LocalAnsiChar(std::uint8_t ch, LocalScreen& screen, AnsiMusic* music);
  // The same for every byte of text; runs of plain text are written to the screen whole.
  void Feed(std::string_view text, LocalScreen& screen, AnsiMusic* music);
  // Forgets an unfinished sequence (start-up).
  void Reset();

  State state() const { return state_; }
  bool Bold() const { return bold_; }
  bool Blink() const { return blink_; }
  // PC colour 0..7 of the last ANSI foreground.
  std::uint8_t LastForeground() const { return lastForeground_; }

 private:
  void Collect(std::uint8_t ch);
  void Cancel();
  // Carries the sequence out when `final` is one of the final bytes; false otherwise.
  bool Finish(std::uint8_t final, LocalScreen& screen, AnsiMusic* music);
  void Move(std::uint8_t final, LocalScreen& screen) const;
  void Position(LocalScreen& screen) const;
  void Attributes(LocalScreen& screen);
  // The one- or two-digit number at `at` in the parameters; `missing` when none is there.
  int NumberAt(std::size_t at, int missing) const;
  std::string_view Parameters() const;

  State state_ = State::kGround;
  // The sequence after its ESC "[": parameters, then the final byte.
  std::array<char, kMaxSequence> text_{};
  std::size_t length_ = 0;
  bool overflow_ = false;
  bool bold_ = false;
  bool blink_ = false;
  std::uint8_t lastForeground_ = 7;
  int savedRow_ = 1;
  int savedColumn_ = 1;
};

}  // namespace doorkit
