#include "doorkit/ansi_music.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "doorkit/door_output.h"
#include "doorkit/speaker.h"
#include "testing/harness.h"

namespace doorkit {
namespace {

using Sound = RecordingSpeaker::Sound;
using Sounds = std::vector<Sound>;

// Octave 4 is octave 1 times 8.
constexpr int kE4 = 1320;
constexpr int kF4 = 1400;
constexpr int kG4 = 1568;

Sounds Play(const std::string& music) {
  RecordingSpeaker speaker;
  AnsiMusicPlayer player(speaker);
  player.PlayMusic(music);
  return speaker.sounds;
}

TEST(AnsiMusicTest, FrequencyTableDoublesEachOctaveFromTheSecond) {
  EXPECT_EQ(0, kNoteFrequencies[0]);
  EXPECT_EQ(65, kNoteFrequencies[1]);
  EXPECT_EQ(123, kNoteFrequencies[12]);
  EXPECT_EQ(131, kNoteFrequencies[13]);
  EXPECT_EQ(262, kNoteFrequencies[25]);
  EXPECT_EQ(494, kNoteFrequencies[36]);
  EXPECT_EQ(4192, kNoteFrequencies[73]);
  EXPECT_EQ(7904, kNoteFrequencies[84]);
}

struct MusicCase {
  const char* music;
  Sounds sounds;
};

void PrintTo(const MusicCase& c, std::ostream* os) { *os << '"' << c.music << '"'; }

class AnsiMusicTableTest : public ::testing::TestWithParam<MusicCase> {};

TEST_P(AnsiMusicTableTest, PlaysTheTones) { EXPECT_EQ(GetParam().sounds, Play(GetParam().music)); }

INSTANTIATE_TEST_SUITE_P(
    Strings, AnsiMusicTableTest,
    ::testing::Values(
        // Normal articulation: 7/8 sounds, the rest is silent, both cut to whole ms.
        MusicCase{"MF T120 L4 O4 E F G", {{kE4, 437}, {0, 62}, {kF4, 437}, {0, 62}, {kG4, 437}, {0, 62}}},
        MusicCase{"MLE", {{kE4, 500}}},
        MusicCase{"MSE", {{kE4, 375}, {0, 125}}},
        MusicCase{"mlE", {{kE4, 437}, {0, 62}}},  // the mode letter is taken as it stands
        MusicCase{"MBE", {{kE4, 437}, {0, 62}}},  // background mode: nothing to do
        // A dot lengthens only the sounding part, once per dot.
        MusicCase{"E8.", {{kE4, 327}, {0, 31}}},
        MusicCase{"E8..", {{kE4, 490}, {0, 31}}},
        MusicCase{"P4", {{0, 500}}},
        MusicCase{"P0", {{0, 2000}}},   // limited to 1..64
        MusicCase{"P99", {{0, 31}}},
        MusicCase{"N0", {{0, 437}}},
        MusicCase{"N1", {{65, 437}, {0, 62}}},
        MusicCase{"N84.", {{7904, 655}, {0, 62}}},
        MusicCase{"N85", {{0, 437}, {0, 62}}},  // beyond the table: the time passes in silence
        // Sharps, flats and the octave edges; C- below the lowest C is silence.
        MusicCase{"E#E+E-", {{kF4, 437}, {0, 62}, {kF4, 437}, {0, 62}, {1248, 437}, {0, 62}}},
        MusicCase{"O0C-", {{0, 437}, {0, 62}}},
        MusicCase{"O6B+", {{0, 437}, {0, 62}}},
        MusicCase{"O0C", {{65, 437}, {0, 62}}},
        MusicCase{"O9E", {{kE4, 437}, {0, 62}}},  // not an octave: back to 4
        MusicCase{"O6>E", {{5280, 437}, {0, 62}}},
        MusicCase{"O0<E", {{82, 437}, {0, 62}}},
        MusicCase{"<E>>E", {{660, 437}, {0, 62}, {2640, 437}, {0, 62}}},
        // Lengths and tempo.
        MusicCase{"L8E", {{kE4, 218}, {0, 31}}},
        MusicCase{"L0E", {{kE4, 437}, {0, 62}}},
        MusicCase{"E2E", {{kE4, 875}, {0, 125}, {kE4, 437}, {0, 62}}},  // a note's own length is its own
        MusicCase{"T60E", {{kE4, 875}, {0, 125}}},
        MusicCase{"T0E", {{kE4, 437}, {0, 62}}},  // a tempo of 0 is ignored
        MusicCase{"T255L64E", {{kE4, 12}, {0, 1}}},
        // Garbage is skipped.
        MusicCase{"", {}},
        MusicCase{"xyz!;, 123", {}},
        MusicCase{"M", {}},
        MusicCase{"O", {}}));

TEST(AnsiMusicTest, TheStateCarriesOverToTheNextString) {
  RecordingSpeaker speaker;
  AnsiMusicPlayer player(speaker);
  player.PlayMusic("MS T60 L8 O2");
  EXPECT_EQ(2, player.state().octave);
  EXPECT_EQ(8, player.state().noteDivisor);
  player.PlayMusic("E");
  EXPECT_EQ((Sounds{{330, 375}, {0, 125}}), speaker.sounds);
  player.SetMusicDefaults();
  speaker.sounds.clear();
  player.PlayMusic("E");
  EXPECT_EQ((Sounds{{kE4, 437}, {0, 62}}), speaker.sounds);
}

TEST(AnsiMusicTest, RunawayLengthsAreCut) {
  const Sounds sounds = Play("T1L1MLE.................... P1 L99999999999E");
  ASSERT_EQ(2u, sounds.size());
  EXPECT_EQ((Sound{kE4, kLongestSoundMs}), sounds[0]);
  EXPECT_EQ((Sound{0, kLongestSoundMs}), sounds[1]);  // the tiny note is under a millisecond
}

TEST(AnsiMusicTest, MusicInAShownFileReachesTheSpeaker) {
  harness::TestDoor t;
  RecordingSpeaker speaker;
  AnsiMusicPlayer player(speaker);
  t.door.SetAnsiMusic(&player);
  t.door.output().SetAnsiLocalCopy(true);
  t.door.WriteText("\x1b[MF T120 L4 O4 E F G\x0e");
  EXPECT_EQ(6u, speaker.sounds.size());
  EXPECT_EQ("\x1b[MF T120 L4 O4 E F G\x0e", t.Received());
}

}  // namespace
}  // namespace doorkit
