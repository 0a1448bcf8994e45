/*
 * Feeds byte strings through a real interpreter into a real screen and compares the cells, cursor,
 * attribute and music strings that result. A small console fixture joins the three, with a
 * recorder standing in for the music player. A table of short inputs pins single sequences. The
 * later tests cover what a single row can't: sequences split between calls, a moved window, random
 * bytes and a reset. Interpreter state outlives a call, so tests build a new console wherever
 * earlier input must not count.
 */
#include "doorkit/local_ansi.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace doorkit {
namespace {

// Keeps its own copy of each string, because the view it is given points into the interpreter's
// sequence buffer, which the next sequence overwrites.
class RecordingMusic final : public AnsiMusic {
 public:
  void PlayMusic(std::string_view text) override { played.emplace_back(text); }
  void SetMusicDefaults() override { ++resets; }
  std::vector<std::string> played;
  int resets = 0;
};

// The local console as the door sets it up: output window rows 1..24.
struct Console {
  Console() { screen.SetWindow(1, screen.rows() - 1); }
  void Feed(std::string_view bytes) { ansi.Feed(bytes, screen, &music); }
  // Trims the padding of the 80-column row. On a blank row find_last_not_of gives npos, and npos +
  // 1 wraps to 0, so the whole text is erased. Trailing blanks that were really written are lost
  // too; only the cursor column shows those.
  std::string Row(int row) const {
    std::string text = screen.RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  LocalScreen screen;
  LocalAnsi ansi;
  RecordingMusic music;
};

std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

struct Case {
  const char* name;
  std::string bytes;
  int row;               // the row checked, and where the cursor ends
  std::string rowText;
  int cursorRow;
  int cursorColumn;
  // The screen's current attribute after the input, not that of a stored cell: background in bits
  // 4 to 6, blink 0x80, bright 0x08.
  std::uint8_t attribute;
};

TEST(LocalAnsiTest, SequencesChangeScreenCursorAndColours) {
  // Some rows need tracing. "Bold red" maps ANSI 1 to PC 4 and adds 8, giving 0x0C. In the unknown
  // final row K ends nothing, so "Kxyz " is collected until H, which finds no number and goes
  // home; "ello" then overwrites "1234". A tab writes at least one blank, so from column 8 it runs
  // on to column 16. The overlong list needs 405 bytes and is dropped whole at its m, while the
  // long one takes 205 of the 255 and still works.
  const std::vector<Case> cases = {
      {"plain text", "Hi", 1, "Hi", 1, 3, 0x07},
      {"bold red", "\x1b[1;31mX", 1, "X", 1, 2, 0x0C},
      {"red", "\x1b[31mX", 1, "X", 1, 2, 0x04},
      {"blue background", "\x1b[44mX", 1, "X", 1, 2, 0x17},
      {"yellow on blue", "\x1b[1;33;44m", 1, "", 1, 1, 0x1E},
      {"reset", "\x1b[1;31;44m\x1b[0mX", 1, "X", 1, 2, 0x07},
      {"empty list resets", "\x1b[1;31m\x1b[mX", 1, "X", 1, 2, 0x07},
      {"bold alone brightens the last foreground", "\x1b[31m\x1b[1m", 1, "", 1, 1, 0x0C},
      {"reset with a foreground clears the background", "\x1b[44m\x1b[0;32m", 1, "", 1, 1, 0x02},
      {"reset with a background only gives light grey", "\x1b[32;44m\x1b[0;41m", 1, "", 1, 1, 0x47},
      {"reset then bold is white", "\x1b[31m\x1b[0;1m", 1, "", 1, 1, 0x0F},
      {"blink adds 128", "\x1b[1;5;36m", 1, "", 1, 1, 0x8B},
      {"unknown attribute numbers are skipped", "\x1b[0;7;32m", 1, "", 1, 1, 0x02},
      {"position", "\x1b[5;10HX", 5, "         X", 5, 11, 0x07},
      {"position with f", "\x1b[3;2fX", 3, " X", 3, 3, 0x07},
      {"home", "abc\x1b[HX", 1, "Xbc", 1, 2, 0x07},
      {"missing row", "\x1b[;4HX", 1, "   X", 1, 5, 0x07},
      {"column clamped", "\x1b[2;85H", 2, "", 2, 80, 0x07},
      {"row kept in the window", "\x1b[99;1H", 24, "", 24, 1, 0x07},
      {"numbers have at most two digits", "\x1b[123;1H", 12, "", 12, 1, 0x07},
      {"up", "\x1b[5;5H\x1b[2A", 3, "", 3, 5, 0x07},
      {"up past the top does nothing", "\x1b[5;5H\x1b[9A", 5, "", 5, 5, 0x07},
      {"down", "\x1b[B\x1b[3B", 5, "", 5, 1, 0x07},
      {"down stops inside the window", "\x1b[24;1H\x1b[B", 24, "", 24, 1, 0x07},
      {"right", "\x1b[5CX", 1, "     X", 1, 7, 0x07},
      {"right past column 80 does nothing", "\x1b[80C", 1, "", 1, 1, 0x07},
      {"left", "abcd\x1b[2DX", 1, "abXd", 1, 4, 0x07},
      {"left past column 1 does nothing", "ab\x1b[3DX", 1, "abX", 1, 4, 0x07},
      {"save and restore", "\x1b[3;4H\x1b[s\x1b[10;10H\x1b[uX", 3, "   X", 3, 5, 0x07},
      {"restore without save goes home", "\x1b[6;6H\x1b[u", 1, "", 1, 1, 0x07},
      {"erase display", "old\r\nlines\x1b[2J", 1, "", 1, 1, 0x07},
      {"form feed", "old\fX", 1, "X", 1, 2, 0x07},
      {"tab", "\tX", 1, "       X", 1, 9, 0x07},
      {"tab at a multiple of 8", "abcdefg\tX", 1, "abcdefg        X", 1, 17, 0x07},
      {"ESC without [ is dropped", "\x1bxY", 1, "xY", 1, 3, 0x07},
      {"ESC without [ ends bold", "\x1b[1m\x1bx\x1b[32m", 1, "x", 1, 2, 0x02},
      {"ESC ESC starts again", "\x1b\x1b[31mX", 1, "X", 1, 2, 0x04},
      {"Enter abandons a sequence unseen", "ab\x1b[12\rX", 1, "abX", 1, 4, 0x07},
      {"unknown final collects up to the next final", "12345\x1b[Kxyz Hello", 1, "ello5", 1, 5, 0x07},
      {"overlong list is dropped", "\x1b[" + Repeat("1;", 200) + "31mX", 1, "X", 1, 2, 0x07},
      {"long list within the bound", "\x1b[" + Repeat("1;", 100) + "31mX", 1, "X", 1, 2, 0x0C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bold, the last foreground and the saved cursor persist between sequences, so a shared
    // console would let one case colour the next.
    Console console;
    console.Feed(c.bytes);
    EXPECT_EQ(c.rowText, console.Row(c.row));
    EXPECT_EQ(c.cursorRow, console.screen.CursorRow());
    EXPECT_EQ(c.cursorColumn, console.screen.CursorColumn());
    EXPECT_EQ(c.attribute, console.screen.Attribute());
    // A dropped or abandoned sequence must also end in the ground state, or the text after it
    // would be swallowed.
    EXPECT_EQ(LocalAnsi::State::kGround, console.ansi.state());
  }
}

TEST(LocalAnsiTest, AnsiColoursMapToPcColours) {
  const std::uint8_t pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    Console console;
    console.Feed("\x1b[3" + std::to_string(n) + "m");
    EXPECT_EQ(pc[n], console.screen.Attribute());
    EXPECT_EQ(pc[n], console.ansi.LastForeground());
    console.Feed("\x1b[1;3" + std::to_string(n) + ";4" + std::to_string(n) + "m");
    // The shift binds tighter than the ors: for n = 1 the PC colour is 4, so 0x40, 4 and 8 make
    // 0x4C.
    EXPECT_EQ(pc[n] << 4 | pc[n] | 8, console.screen.Attribute());
  }
}

TEST(LocalAnsiTest, ColouredTextKeepsItsAttributeInTheCells) {
  Console console;
  console.Feed("a\x1b[1;31mb\x1b[0;44mc");
  EXPECT_EQ(0x07, console.screen.At(1, 1).attribute);
  EXPECT_EQ(0x0C, console.screen.At(1, 2).attribute);
  EXPECT_EQ(0x17, console.screen.At(1, 3).attribute);
}

// Feed writes plain runs whole, while LocalAnsiChar takes every byte through the state tables.
// Both paths must leave the same screen, wherever a sequence is cut.
TEST(LocalAnsiTest, SplitAnywhereGivesTheSameScreen) {
  const std::string inputs[] = {
      "\x1b[2J\x1b[1;33;44mTitle\x1b[0m\r\n\x1b[5;10Hthere\x1b[2A\x1b[s\x1b[1;1H\x1b[uX",
      "a\x1b\x1b[31mb\x1b[12\rc\x1b[Kd Hi\x1b[MFG\x0e\tz",
  };
  for (const std::string& input : inputs) {
    Console whole;
    whole.Feed(input);
    // Both ends count: split 0 sends all bytes singly, and split size() sends them all through
    // Feed.
    for (std::size_t split = 0; split <= input.size(); ++split) {
      SCOPED_TRACE(split);
      Console pieces;
      pieces.Feed(input.substr(0, split));
      for (char c : input.substr(split)) pieces.ansi.LocalAnsiChar(static_cast<std::uint8_t>(c), pieces.screen, &pieces.music);
      for (int row = 1; row <= whole.screen.rows(); ++row)
        for (int column = 1; column <= LocalScreen::kColumns; ++column)
          ASSERT_EQ(whole.screen.At(row, column), pieces.screen.At(row, column)) << row << "," << column;
      EXPECT_EQ(whole.screen.CursorRow(), pieces.screen.CursorRow());
      EXPECT_EQ(whole.screen.CursorColumn(), pieces.screen.CursorColumn());
      EXPECT_EQ(whole.screen.Attribute(), pieces.screen.Attribute());
      EXPECT_EQ(whole.music.played, pieces.music.played);
    }
  }
}

// The cut falls inside the number 31. Digits are only read once the final byte arrives, so "3" and
// "1" still join.
TEST(LocalAnsiTest, UnfinishedSequenceIsNotShownUntilItEnds) {
  Console console;
  console.Feed("ab\x1b[1;3");
  EXPECT_EQ("ab", console.Row(1));
  EXPECT_EQ(LocalAnsi::State::kInSequence, console.ansi.state());
  console.Feed("1mc");
  EXPECT_EQ("abc", console.Row(1));
  EXPECT_EQ(0x0C, console.screen.At(1, 3).attribute);
}

TEST(LocalAnsiTest, MusicStringsGoToTheMusicUnshown) {
  Console console;
  console.Feed("x\x1b[MF T120 L4 O4 EFG\x0ey");
  ASSERT_EQ(1u, console.music.played.size());
  EXPECT_EQ("MF T120 L4 O4 EFG", console.music.played[0]);
  EXPECT_EQ("xy", console.Row(1));

  // A note letter that is also a cursor final ends the string there.
  console.Feed("\x1b[MFC\x0e");
  // The C moves the cursor right by one, as "MF" holds no number, and the Ctrl-N then arrives in
  // the ground state and is written as a glyph.
  EXPECT_EQ(1u, console.music.played.size());

  // Without a music player the string is dropped all the same.
  LocalScreen screen;
  LocalAnsi ansi;
  ansi.Feed("\x1b[MFG\x0eok", screen, nullptr);
  EXPECT_EQ("ok", screen.RowText(1).substr(0, 2));
}

TEST(LocalAnsiTest, RowsCountFromTheTopOfTheWindow) {
  Console console;
  console.screen.SetWindow(3, 10);
  // With the window at rows 3 to 10, row 1 lands on screen row 3, and row 99 is clamped to 8,
  // which is screen row 10. The cursor-down would need row 9 of 8, so it does nothing.
  console.Feed("\x1b[1;1HX\x1b[99;1H\x1b[B");
  EXPECT_EQ("X", console.Row(3));
  EXPECT_EQ(10, console.screen.CursorRow());
}

TEST(LocalAnsiTest, GarbageKeepsTheCursorInTheWindow) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> byte(0, 255);
  // Uniform bytes seldom form ESC "[", so odd rounds draw from the bytes that build and end
  // sequences.
  const std::string alphabet = "\x1b[;0123456789ABCDHJfmsu\x0e\r\n\t\f\bxyz";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  // One console serves all rounds, so a sequence left open by one chunk runs on into the next.
  Console console;
  for (int round = 0; round < 2000; ++round) {
    std::string chunk;
    for (int i = 0; i < 40; ++i)
      chunk += round % 2 == 0 ? static_cast<char>(byte(random)) : alphabet[pick(random)];
    console.Feed(chunk);
    ASSERT_GE(console.screen.CursorRow(), console.screen.WindowTop());
    ASSERT_LE(console.screen.CursorRow(), console.screen.WindowBottom());
    ASSERT_GE(console.screen.CursorColumn(), 1);
    ASSERT_LE(console.screen.CursorColumn(), LocalScreen::kColumns);
  }
  // ESC, "[" and the final byte use three of the 255 places, so a string handed on has at most 252
  // bytes.
  for (const std::string& played : console.music.played) EXPECT_LT(played.size(), LocalAnsi::kMaxSequence);
}

// Without the reset, "1m" would complete 1;31 and turn the X bright red; after it, the same bytes
// are plain text.
TEST(LocalAnsiTest, ResetForgetsAnUnfinishedSequence) {
  Console console;
  console.Feed("\x1b[1;3");
  console.ansi.Reset();
  console.Feed("1mX");
  EXPECT_EQ("1mX", console.Row(1));
  EXPECT_EQ(0x07, console.screen.Attribute());
}

}  // namespace
}  // namespace doorkit
