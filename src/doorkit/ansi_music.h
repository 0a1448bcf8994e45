#pragma once
// ANSI music: the music language of BASIC's PLAY statement (notes, octaves, lengths,
// tempo, pauses, articulation) played on a Speaker. The state carries over from one
// string to the next.
#include <array>
#include <string_view>

#include "doorkit/local_ansi.h"
#include "doorkit/speaker.h"

namespace doorkit {

// Hertz of note n (1..84: seven octaves of C to B from the lowest C); entry 0 is silence.
extern const std::array<int, 85> kNoteFrequencies;

// Longest single tone or pause; a runaway string (T1 L1 with dots) is cut to this.
inline constexpr int kLongestSoundMs = 65535;

struct MusicState {
  int octave = 4;         // 0..6
  int noteDivisor = 4;    // the note length is 1/noteDivisor of a whole note
  long double quarterMs = 500;  // milliseconds per quarter note (tempo 120)
  int articulationEighths = 7;  // eighths of a note's time that sound: 8 legato, 7 normal, 6 staccato
};

class AnsiMusicPlayer final : public AnsiMusic {
 public:
  explicit AnsiMusicPlayer(Speaker& speaker) : speaker_(speaker) {}

  // One music string, as found between ESC "[" and Ctrl-N.
  void PlayMusic(std::string_view text) override;
  void SetMusicDefaults() override { state_ = MusicState{}; }

  const MusicState& state() const { return state_; }

 private:
  class Reader;
  void PlayNote(Reader& in, int index, int ownDivisor);
  // A note of `milliseconds` split into its sounding and silent parts.
  void Sound(int frequencyHz, long double milliseconds, int dots);
  void Rest(long double milliseconds);
  long double NoteMs(int divisor) const;

  Speaker& speaker_;
  MusicState state_;
};

}  // namespace doorkit
