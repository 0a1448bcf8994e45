/*
 * Checks the two copies of everything the door writes: the caller's, as bytes on a port, and the
 * local one, as cells, colours and bells on the console. Most tests write through a TestDoor and
 * compare Received, which holds output as soon as it is sent, with the screen; Flushed shows only
 * what a flush has passed on. Colours, the line counter and an unfinished escape sequence persist
 * between writes, so the order of calls matters. Further down, SlowLine replaces the port to show
 * how a full output queue holds the writer back until the line takes more or the carrier drops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "doorkit/door_output.h"
#include "doorkit/local_screen.h"
#include "doorkit/program_end.h"
#include "testing/harness.h"

namespace doorkit {
namespace {

using harness::TestDoor;
using harness::TestDoorOptions;

// PC and ANSI number their colours differently: PC 1 is blue and goes out as 34, PC 4 is red and
// goes out as 31. Colours 8 to 15 repeat the same codes with 1 in front for bright; the 0 before
// the others switches bright off again.
TEST(DoorOutputTest, ForegroundSequencesForEveryColour) {
  static const char* const kExpected[16] = {
      "\x1b[0;30m", "\x1b[0;34m", "\x1b[0;32m", "\x1b[0;36m", "\x1b[0;31m", "\x1b[0;35m",
      "\x1b[0;33m", "\x1b[0;37m", "\x1b[1;30m", "\x1b[1;34m", "\x1b[1;32m", "\x1b[1;36m",
      "\x1b[1;31m", "\x1b[1;35m", "\x1b[1;33m", "\x1b[1;37m"};
  for (std::uint8_t c = 0; c < 16; ++c) {
    // A new door for each colour, because Received accumulates and would otherwise hold the
    // earlier sequences too.
    TestDoor t;
    t.door.SetColor(c);
    EXPECT_EQ(kExpected[c], t.Received()) << int(c);
    EXPECT_EQ(c, t.door.screen().Foreground()) << int(c);
    EXPECT_EQ(c, t.door.output().Color());
  }
}

// Backgrounds have no bright half, so eight values cover them and the code goes out without a 0 or
// 1 in front.
TEST(DoorOutputTest, BackgroundSequencesForEveryColour) {
  static const char* const kExpected[8] = {"\x1b[40m", "\x1b[44m", "\x1b[42m", "\x1b[46m",
                                           "\x1b[41m", "\x1b[45m", "\x1b[43m", "\x1b[47m"};
  for (std::uint8_t c = 0; c < 8; ++c) {
    TestDoor t;
    t.door.SetBackground(c);
    EXPECT_EQ(kExpected[c], t.Received()) << int(c);
    EXPECT_EQ(c, t.door.screen().Background());
  }
}

// The remap table applies before anything else, so colour 7 becomes 14 and is sent as 1;33.
// Color() reports the remapped 14; handing that back to SetColor runs it through the table a
// second time.
TEST(DoorOutputTest, RemapChangesWhatIsSentAndShown) {
  TestDoor t;
  harness::EditConfig(t.door, [](DoorConfig& edited) {
    edited.foregroundRemap[7] = 14;
    edited.backgroundRemap[0] = 4;
  });
  t.door.SetColor(7);
  t.door.SetColor(7);  // sent again even when unchanged
  t.door.SetBackground(0);
  EXPECT_EQ("\x1b[1;33m\x1b[1;33m\x1b[41m", t.Received());
  EXPECT_EQ(14, t.door.screen().Foreground());
  EXPECT_EQ(14, t.door.output().Color());
  EXPECT_EQ(4, t.door.output().Background());
}

// Without ANSI graphics SetColor and SetBackground return at once, which leaves the local screen
// and the remembered colour at 7 on 0 as well. The form feed is sent outside that check.
TEST(DoorOutputTest, PlainTextCallerGetsNoColourButStillTheFormFeed) {
  TestDoor t(TestDoorOptions{.graphicsLevel = 1});
  t.door.SetColor(12);
  t.door.SetBackground(3);
  t.door.ClearScreen();
  EXPECT_EQ("\f", t.Received());
  EXPECT_EQ(7, t.door.screen().Foreground());
  EXPECT_EQ(0, t.door.screen().Background());
  EXPECT_EQ(7, t.door.output().Color());
}

// The colorMonitor switch guards the local screen alone; the caller's sequence does not depend on
// it.
TEST(DoorOutputTest, MonoKeepsLocalColoursButSendsThem) {
  TestDoor t;
  harness::EditConfig(t.door, [](DoorConfig& edited) { edited.colorMonitor = false; });
  t.door.SetColor(12);
  EXPECT_EQ("\x1b[1;31m", t.Received());
  EXPECT_EQ(7, t.door.screen().Foreground());
}

TEST(DoorOutputTest, LocalModeSendsNothingToThePort) {
  TestDoor t(TestDoorOptions{.local = true});
  // With a port attached, it is local mode and not a missing port that has to keep the bytes back.
  t.door.AttachPort(&t.port);  // even with a port there
  t.door.SetColor(12);
  t.door.WriteLine("hello");
  t.door.ClearScreen();
  t.door.Flush();
  EXPECT_EQ("", t.Received());
  EXPECT_EQ(0, t.port.FlushCount());
  EXPECT_EQ(12, t.door.screen().Foreground());
}

// The digit filter needs both switches, allowed by the configuration and turned on; either one
// alone leaves 12345 readable. QUIET takes the two bells out of the local copy only.
TEST(DoorOutputTest, LocalCopyHonoursQuietAndTheDigitFilter) {
  struct Case {
    bool quiet, filterAllowed, filterActive;
    const char* shown;
    int bells;
  } cases[] = {
      {false, false, false, "Cost 12345", 2},
      {true, false, false, "Cost 12345", 0},
      {false, true, false, "Cost 12345", 2},
      {false, false, true, "Cost 12345", 2},
      {true, true, true, "Cost *****", 0},
  };
  for (const Case& c : cases) {
    TestDoor t;
    harness::EditConfig(t.door, [&](DoorConfig& edited) {
      edited.quietMode = c.quiet;
      edited.filterAllowed = c.filterAllowed;
    });
    t.door.output().SetFilter(c.filterActive);
    t.door.WriteText("\aCost 12345\a");
    SCOPED_TRACE(c.shown);
    EXPECT_EQ("\aCost 12345\a", t.Received());  // the caller always gets it unchanged
    EXPECT_EQ(c.shown, t.ScreenRow(1));
    EXPECT_EQ(c.bells, t.terminal.Bells());
  }
}

TEST(DoorOutputTest, WriteLineEndsWithCrLfOnBothSides) {
  TestDoor t;
  t.door.WriteText("ab");
  t.door.WriteLine("cd");
  // The e landing at the start of row 2 shows that the local line end returns the column as well
  // as moving down.
  t.door.WriteText("e");
  EXPECT_EQ("abcd\r\ne", t.Received());
  EXPECT_EQ("abcd", t.ScreenRow(1));
  EXPECT_EQ("e", t.ScreenRow(2));
}

TEST(DoorOutputTest, ClearScreenClearsTheWindowAndResetsTheLineCount) {
  TestDoor t;
  t.door.WriteLine("one");
  t.door.WriteLine("two");
  t.door.ClearScreen();
  EXPECT_EQ(1, t.door.output().LineCount());
  EXPECT_EQ("", t.ScreenRow(1));
  EXPECT_EQ(1, t.door.screen().CursorRow());
  // An ANSI caller's terminal ignores the form feed; the erase sequence clears it.
  EXPECT_EQ("one\r\ntwo\r\n\f\x1b[2J\x1b[H", t.Received());

  // A caller without ANSI gets the form feed alone, since the erase and home codes would show up
  // as text.
  TestDoor plain(TestDoorOptions{.graphicsLevel = 1});
  plain.door.ClearScreen();
  EXPECT_EQ("\f", plain.Received());
}

TEST(DoorOutputTest, PagePauseAfterTwentyThreeLines) {
  TestDoor t;
  t.door.SetPagePause(true);
  t.Type("x");
  // The counter starts at 1 and pauses on reaching 24, so a page is 23 lines. The key is typed
  // beforehand because the last WriteLine reads it before returning.
  for (int i = 0; i < 23; ++i) t.door.WriteLine("line");
  EXPECT_FALSE(t.port.HasInput());  // the pause took the key
  EXPECT_EQ(1, t.door.output().LineCount());
  const std::string& sent = t.Received();
  // The last 18 bytes are the line with its end, the prompt and six backspaces, 6 + 6 + 6. The
  // caller gets no blanks; the next text overwrites the prompt.
  EXPECT_EQ("line\r\n<More>\b\b\b\b\b\b", sent.substr(sent.size() - 18));
  // Locally "<More>" is blanked out.
  EXPECT_EQ(std::string::npos, t.ScreenText().find("<More>"));
}

// S, N and Ctrl-C have no special meaning here: the pause ignores which key it was given and
// output goes on.
TEST(DoorOutputTest, AnyKeyEndsThePagePauseAndIsDropped) {
  const char* const keys[] = {"x", "\r", "S", "N", "\x03", " "};
  for (const char* key : keys) {
    SCOPED_TRACE(static_cast<int>(key[0]));
    TestDoor t;
    t.door.SetPagePause(true);
    t.Type(std::string(key) + "after");
    // 46 lines are two pages of 23, hence two pauses.
    for (int i = 0; i < 46; ++i) t.door.WriteLine("line");
    // Two pauses took one key each: the first answer and the "a" of "after".
    EXPECT_EQ(2, std::count(t.Received().begin(), t.Received().end(), '<'));
    EXPECT_EQ('f', t.door.ReadKey());
    EXPECT_EQ(1, t.door.output().LineCount());
  }
}

TEST(DoorOutputTest, PageCountRestartsAfterClearScreen) {
  TestDoor t;
  t.door.SetPagePause(true);
  // If the clear did not restart the count, the third line after it would pause with no key typed,
  // and the read would throw.
  for (int i = 0; i < 20; ++i) t.door.WriteLine("line");
  t.door.ClearScreen();
  for (int i = 0; i < 22; ++i) t.door.WriteLine("line");  // no key is needed yet
  EXPECT_EQ(std::string::npos, t.Received().find("<More>"));
  t.Type("x");
  t.door.WriteLine("line");
  EXPECT_NE(std::string::npos, t.Received().find("<More>"));
}

// The interpreter keeps its state between writes, so the split colour code still works. ESC [ H
// sends the cursor home and x replaces the a.
TEST(DoorOutputTest, LocalAnsiInterpretsTheLocalCopyOnly) {
  TestDoor t;
  t.door.output().SetAnsiLocalCopy(true);
  t.door.WriteText("a\x1b[1;3");  // the sequence goes on in the next call
  t.door.WriteLine("2mgreen");
  t.door.WriteText("\x1b[Hx");
  EXPECT_EQ("a\x1b[1;32mgreen\r\n\x1b[Hx", t.Received());
  EXPECT_EQ("xgreen", t.ScreenRow(1));
  // Column 2 holds the g; 0A is bright (8) plus green (2) on black.
  EXPECT_EQ(0x0A, t.door.screen().At(1, 2).attribute);
  // Without it the escape bytes show as glyphs.
  t.door.output().SetAnsiLocalCopy(false);
  // The cursor stands at column 2, so the four raw bytes cover g, r, e, e and leave the n.
  t.door.WriteText("\x1b[0m");
  EXPECT_EQ("x\x1b[0mn", t.ScreenRow(1));
}

class CountingMusic final : public AnsiMusic {
 public:
  // The bar closes each call, so text arriving in pieces would look different from text arriving
  // whole.
  void PlayMusic(std::string_view text) override { played += std::string(text) + "|"; }
  void SetMusicDefaults() override { ++defaults; }
  std::string played;
  int defaults = 0;
};

TEST(DoorOutputTest, InitLocalAnsiShowsItsLinesAndResets) {
  TestDoor t;
  CountingMusic music;
  t.door.SetAnsiMusic(&music);
  t.door.output().SetAnsiLocalCopy(true);
  // Leaves a sequence open on purpose. The start-up lines bypass the interpreter, so it cannot
  // swallow them, and the reset must bring the state back to ground.
  t.door.WriteText("\x1b[1;");
  t.door.InitLocalAnsi();
  EXPECT_EQ(" ANSI-BBS driver routines installed.", t.ScreenRow(1));
  EXPECT_NE("", t.ScreenRow(2));
  EXPECT_NE("", t.ScreenRow(3));
  EXPECT_EQ(1, music.defaults);
  EXPECT_EQ(LocalAnsi::State::kGround, t.door.ansiInterpreter().state());
  EXPECT_EQ("\x1b[1;", t.Received());  // the caller sees none of it

  // ESC [ M opens music and 0E ends it; the player receives the M with the notes but not the
  // closing byte.
  t.door.WriteText("\x1b[MFG\x0e");
  EXPECT_EQ("MFG|", music.played);
}

TEST(DoorOutputTest, PurgeOutputDropsWhatTheCallerWasNotSentYet) {
  TestDoor remote;
  remote.door.WriteText("sent");
  remote.door.Flush();
  remote.door.WriteText("dropped");
  // Purging reaches only what is still queued: the flushed text stays with the caller.
  remote.door.PurgeOutput();
  remote.door.Flush();
  EXPECT_EQ("sent", remote.port.Flushed());
}

TEST(DoorOutputTest, NoPauseWhenSwitchedOff) {
  TestDoor t;
  for (int i = 0; i < 60; ++i) t.door.WriteLine("line");
  EXPECT_EQ(std::string::npos, t.Received().find("<More>"));
}

TEST(DoorOutputTest, OutputIsFlushedOnlyWhenWaiting) {
  TestDoor t;
  t.door.WriteText("Your move ? ");
  EXPECT_EQ("", t.port.Flushed());
  t.Type("\r");
  // Sleeping counts as a wait, so the prompt goes out before it, and a waiting key does not
  // shorten the ten milliseconds.
  t.door.Sleep(10);
  EXPECT_EQ("Your move ? ", t.port.Flushed());
  EXPECT_EQ(10, t.clock.SleptMilliseconds());
}

}  // namespace
}  // namespace doorkit

namespace doorkit {
namespace {

// A line that takes `perWrite` bytes each time it is written to.
class SlowLine final : public CallerPort {
 public:
  explicit SlowLine(std::size_t perWrite) : perWrite_(perWrite) {}
  void Send(std::string_view bytes) override {
    queued_ += bytes;
    // The queue grows only here, so this is the place to catch its peak.
    most_ = std::max(most_, queued_.size());
  }
  // Passes everything on at once, whatever perWrite_ is; only SendReady is slow.
  void Flush() override {
    sent_ += queued_;
    queued_.clear();
  }
  void SendReady() override {
    ++writes_;
    // Carrier is lost on the first write after the set number, so 5 drops it on the sixth; a
    // negative value keeps it up.
    if (carrierAfterWrites_ >= 0 && writes_ > carrierAfterWrites_) carrier_ = false;
    const std::size_t n = std::min(perWrite_, queued_.size());
    sent_ += queued_.substr(0, n);
    queued_.erase(0, n);
  }
  std::size_t Unsent() const override { return queued_.size(); }
  int Receive() override { return -1; }
  bool Carrier() override { return carrier_; }

  std::size_t most_ = 0;
  std::string sent_;
  int carrierAfterWrites_ = -1;

 private:
  std::size_t perWrite_;
  std::string queued_;
  int writes_ = 0;
  bool carrier_ = true;
};

struct SlowLineDoor {
  explicit SlowLineDoor(std::size_t perWrite) : line(perWrite) {
    harness::EditCaller(door, [this](CallerInfo& edited) {
      edited.minutesAllowed = 60;
      // Taken from the same fake clock the door runs on, so the start hour and the door's time
      // agree.
      edited.startHour = clock.Now().hour;
    });
    door.output().SetAnsiGraphics(true);
  }
  harness::FakeClock clock;
  harness::ScriptedTerminal terminal;
  harness::ScriptWaiter waiter{&clock};
  SlowLine line;
  // Declared last because the door holds pointers to the members above it: they must exist before
  // it is built and outlive it.
  Door door{DoorDevices{&clock, &terminal, &waiter, &line}};
};

// A caller who reads slowly (or not at all) holds the door up; it never queues more than
// the limit and one piece of output.
TEST(DoorOutputTest, OutputWaitsForASlowLineInsteadOfGrowing) {
  // The queue passes 16384 at the 164th piece, with 16400 bytes; one write takes 1000 and the
  // writer goes on at 15400.
  SlowLineDoor t(1000);
  const std::string piece(100, 'x');
  for (int i = 0; i < 5000; ++i) t.door.WriteText(piece);
  t.door.Flush();
  EXPECT_EQ(500'000u, t.line.sent_.size());
  // The check comes after the piece is queued, hence the limit plus one piece.
  EXPECT_LE(t.line.most_, Output::kOutputLimit + piece.size());
}

// A line that takes nothing would keep DrainOutput looping forever. The way out is the wait inside
// the loop, which throws ProgramEnd once the carrier is gone.
TEST(DoorOutputTest, ALineThatStopsTakingOutputEndsWithTheCarrier) {
  SlowLineDoor t(0);
  t.line.carrierAfterWrites_ = 5;
  try {
    for (int i = 0; i < 1000; ++i) t.door.WriteText(std::string(100, 'x'));
    FAIL() << "the writer was never stopped";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(0, end.exitCode);
  }
  EXPECT_LE(t.line.most_, Output::kOutputLimit + 100);
  ASSERT_EQ(1u, t.terminal.notices().size());
  EXPECT_EQ("Carrier Dropped, returning to BBS.", t.terminal.notices()[0]);
}

TEST(DoorOutputTest, Utf8CallerGetsUtf8AndTypesBackInThePcSet) {
  harness::TestDoor t;
  harness::EditCaller(t.door, [](CallerInfo& edited) { edited.utf8 = true; });
  t.door.WriteText("\xC4\xB3 caf\x82");
  EXPECT_EQ("\xE2\x94\x80\xE2\x94\x82 caf\xC3\xA9", t.Received());
  // The local screen keeps the PC bytes; only the caller's copy is converted.
  EXPECT_EQ("\xC4\xB3 caf\x82", t.door.screen().RowText(1).substr(0, 7));
  // Each UTF-8 character becomes one key, so the four bytes of the last one give a single question
  // mark and z follows directly.
  t.Type("\xC3\xA4\xE2\x94\x80\xF0\x9F\x99\x82z");
  EXPECT_EQ(0x84, t.door.ReadKey());
  EXPECT_EQ(0xC4, t.door.ReadKey());
  EXPECT_EQ('?', t.door.ReadKey());  // no such character on a PC
  EXPECT_EQ('z', t.door.ReadKey());
}

}  // namespace
}  // namespace doorkit
