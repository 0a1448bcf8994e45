/*
 * Turns a music string into timed tones and silences on a Speaker. PlayMusic takes one command at
 * a time from a Reader; a command either changes the MusicState, which later notes and later
 * strings use, or ends in Sound or Rest. Lengths stay long double until CutMs makes whole
 * milliseconds of them, and lengths of 0 are not sent to the speaker. Characters that are no
 * command are skipped without an error.
 */
#include "doorkit/ansi_music.h"

#include <algorithm>
#include <cstddef>

namespace doorkit {

namespace {

// Octave 0 has its own row because its values are not exact halves of octave 1: C is 65 here and
// 131 there.
constexpr std::array<int, 12> kOctave0 = {65, 69, 73, 78, 82, 87, 92, 98, 104, 110, 116, 123};
constexpr std::array<int, 12> kOctave1 = {131, 139, 147, 156, 165, 175, 185, 196, 208, 220, 233, 247};
constexpr int kOctaves = 7;
constexpr int kTopOctave = kOctaves - 1;
constexpr int kDefaultOctave = 4;
constexpr int kLastNote = 84;
constexpr int kLongestPause = 64;
// The speaker cannot make anything this low.
constexpr int kLowestTone = 18;

// Note n sits at 1 + 12 * octave + semitone, and entry 0 stays 0. From octave 1 up, each octave
// shifts the second row one bit further: E in octave 4 is entry 53, 165 << 3 = 1320.
constexpr std::array<int, 85> MakeFrequencies() {
  std::array<int, 85> table{};
  for (int semitone = 0; semitone < 12; ++semitone) {
    table[1 + semitone] = kOctave0[semitone];
    for (int octave = 1; octave < kOctaves; ++octave)
      table[1 + 12 * octave + semitone] = kOctave1[semitone] << (octave - 1);
  }
  return table;
}

// Semitone above C of the letters A to G.
constexpr std::array<int, 7> kSemitones = {9, 11, 0, 2, 4, 5, 7};

// Numbers longer than this are garbage; keeping them small keeps the arithmetic exact.
constexpr long kLargestNumber = 999999;

int CutMs(long double milliseconds) {
  // Written as a negation so that a NaN also gives 0.
  if (!(milliseconds > 0)) return 0;
  // The limit is applied before the cast, since a value too large for int must not be converted.
  return static_cast<int>(std::min<long double>(milliseconds, kLongestSoundMs));
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

const std::array<int, 85> kNoteFrequencies = MakeFrequencies();

// The string with a blank after it, so every command can look one character ahead.
class AnsiMusicPlayer::Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return at_ >= text_.size(); }
  char Peek() const { return AtEnd() ? ' ' : text_[at_]; }
  char Take() {
    const char c = Peek();
    if (!AtEnd()) ++at_;
    return c;
  }
  bool TakeIf(char c) {
    if (AtEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  // The digits that follow; none gives 0.
  long Number() {
    long n = 0;
    while (!AtEnd() && text_[at_] >= '0' && text_[at_] <= '9')
      n = std::min(n * 10 + (text_[at_++] - '0'), kLargestNumber);
    return n;
  }
  int Dots() {
    int dots = 0;
    while (TakeIf('.')) ++dots;
    return dots;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

long double AnsiMusicPlayer::NoteMs(int divisor) const { return 4 * state_.quarterMs / divisor; }

// Both parts are cut to whole milliseconds separately: 500 ms at 7/8 gives 437 of tone and 62 of
// silence, so one millisecond is lost. Dots stretch the tone and leave the silence as it was.
void AnsiMusicPlayer::Sound(int frequencyHz, long double milliseconds, int dots) {
  const long double sounding = milliseconds * state_.articulationEighths / 8;
  long long soundingMs = CutMs(sounding);
  // Each dot rounds down again: 218 becomes 327, then 490. Stopping at the limit keeps a long row
  // of dots from overflowing.
  for (int d = 0; d < dots && soundingMs < kLongestSoundMs; ++d) soundingMs = soundingMs * 3 / 2;
  const int toneMs = static_cast<int>(std::min<long long>(soundingMs, kLongestSoundMs));
  const int silentMs = CutMs(milliseconds * (8 - state_.articulationEighths) / 8);
  if (toneMs > 0) {
    // A note too low to play still takes its time as silence, so the tune keeps its rhythm.
    if (frequencyHz > kLowestTone) speaker_.Tone(frequencyHz, toneMs);
    else speaker_.Silence(toneMs);
  }
  if (silentMs > 0) speaker_.Silence(silentMs);
}

void AnsiMusicPlayer::Rest(long double milliseconds) {
  if (const int ms = CutMs(milliseconds); ms > 0) speaker_.Silence(ms);
}

// An index outside 0..84 gets frequency 0 and so passes in silence. An ownDivisor of 0 means the
// note gave no length and the current L setting applies. Dots are read here because they follow
// the length.
void AnsiMusicPlayer::PlayNote(Reader& in, int index, int ownDivisor) {
  const int frequency = (index >= 0 && index <= kLastNote) ? kNoteFrequencies[static_cast<std::size_t>(index)] : 0;
  const long double ms = NoteMs(ownDivisor > 0 ? ownDivisor : state_.noteDivisor);
  Sound(frequency, ms, in.Dots());
}

void AnsiMusicPlayer::PlayMusic(std::string_view text) {
  Reader in(text);
  while (!in.AtEnd()) {
    const char command = Upper(in.Take());
    switch (command) {
      case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': {
        // E in octave 4 is 12 * 4 + 4 + 1 = 53. A flat or sharp can step off the table: C- in
        // octave 0 gives 0 and B+ in octave 6 gives 85, both silent.
        int index = 12 * state_.octave + kSemitones[static_cast<std::size_t>(command - 'A')] + 1;
        if (in.TakeIf('#') || in.TakeIf('+')) ++index;
        else if (in.TakeIf('-')) --index;
        PlayNote(in, index, static_cast<int>(in.Number()));
        break;
      }
      case 'N': {
        const long n = in.Number();
        // N0 rests for just the sounding share of a note, 437 ms by default, with no silent part
        // after it.
        if (n == 0) Rest(NoteMs(state_.noteDivisor) * state_.articulationEighths / 8);
        else PlayNote(in, static_cast<int>(n), 0);
        break;
      }
      case 'L':
        // A zero or missing number is ignored, which keeps the divisor that NoteMs divides by
        // above 0.
        if (const long n = in.Number(); n > 0) state_.noteDivisor = static_cast<int>(n);
        break;
      case 'O': {
        const char d = in.Take();
        state_.octave = (d >= '0' && d <= '0' + kTopOctave) ? d - '0' : kDefaultOctave;
        break;
      }
      case '<':
        if (state_.octave > 0) --state_.octave;
        break;
      case '>':
        if (state_.octave < kTopOctave) ++state_.octave;
        break;
      case 'T':
        if (const long n = in.Number(); n > 0) state_.quarterMs = 60000.0L / n;
        break;
      case 'P': {
        // A missing number reads as 0 and becomes 1, a whole note's pause: 2000 ms at tempo 120.
        const long n = std::clamp<long>(in.Number(), 1, kLongestPause);
        Rest(NoteMs(static_cast<int>(n)));
        break;
      }
      case 'M':
        // The letter is not upper-cased, so "ml" changes nothing. It is consumed in any case;
        // otherwise the B of "MB" would play as a note.
        switch (in.Take()) {
          case 'L': state_.articulationEighths = 8; break;
          case 'N': state_.articulationEighths = 7; break;
          case 'S': state_.articulationEighths = 6; break;
          default: break;  // foreground, background and the rest: nothing to do
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace doorkit
