/*
 * Checks what the door makes of typed bytes. Input is queued on a TestDoor with Type (the caller's
 * side) or TypeLocal (the console), then taken with ReadKey, ReadLine, InputField and the like,
 * and both the result and the echo in Received are compared. The macro, its playback and the
 * stacked commands live on inside the door between reads, so tests build a new TestDoor, and table
 * tests one per row. Input has to be queued before the read that needs it.
 */
#include <gtest/gtest.h>

#include "doorkit/door_input.h"
#include "doorkit/door_output.h"
#include "testing/harness.h"

namespace doorkit {
namespace {

using harness::InputExhausted;
using harness::TestDoor;
using harness::TestDoorOptions;

// Makes exactly count reads, so a count larger than the scripted keys ends in InputExhausted, and
// keys left over go unnoticed.
std::string Keys(TestDoor& t, int count) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += static_cast<char>(t.door.ReadKey());
  return keys;
}

// Arrow sequences come back as single control bytes, with or without a parameter: ESC [ A and ESC
// [ 1 A both give 05. A sequence with an unknown final byte vanishes whole, so ESC [ Z q reads as
// q. ESC followed by something other than [ is no sequence and both bytes arrive.
TEST(DoorInputTest, EscapeSequencesAndControlKeys) {
  struct Case {
    const char* typed;
    const char* keys;
  } cases[] = {
      {"\x1b[A", "\x05"},        {"\x1b[B", "\x18"},      {"\x1b[C", "\x04"},
      {"\x1b[D", "\x13"},        {"\x1b[1A", "\x05"},     {"\x1bx", "\x1bx"},
      {"\x1b[Zq", "q"},          {"\x01q", "q"},          {"\x1b[2Jq", "q"},
      {"\x1b\x1b[A", "\x1b\x1b[A"},  // the second ESC is held back and delivered plain
  };
  for (const auto& c : cases) {
    TestDoor t;
    t.Type(c.typed);
    SCOPED_TRACE(testing::PrintToString(std::string(c.typed)));
    EXPECT_EQ(c.keys, Keys(t, static_cast<int>(std::string(c.keys).size())));
  }
}

TEST(DoorInputTest, DroppedSequenceReadsOnPastTheMacro) {
  // A chat inside the sequence's wait leaves macro keys over; the unknown final starts
  // reading again with the next typed key, and the macro keys come after it.
  TestDoor t(TestDoorOptions{.local = true});
  t.door.SetMacro("x\x1by");
  t.TypeLocal("\x1b[");
  t.TypeExtended(46);  // ALT-C: the chat reads x and the macro's ESC ends it
  // Ctrl-N starts the macro inside the chat. Z is then the final byte of the ESC [ typed before
  // the chat, which drops the sequence; q is the next typed key and overtakes the y still in
  // playback.
  t.TypeLocal("\x0eZq");
  EXPECT_EQ('q', t.door.ReadKey());
  EXPECT_EQ('y', t.door.ReadKey());
}

// With nothing behind the ESC, the wait for a sequence has to run out quietly and yield 27, not
// InputExhausted.
TEST(DoorInputTest, LoneEscapeIsDeliveredAfterAShortWait) {
  TestDoor t;
  t.Type("\x1b");
  EXPECT_EQ(27, t.door.ReadKey());
}

TEST(DoorInputTest, NoDelayAfterOrdinaryKeys) {
  TestDoor t;
  t.Type("abc");
  EXPECT_EQ("abc", Keys(t, 3));
  EXPECT_EQ(0, t.waiter.Waits());
}

// One Ctrl-N answers two prompts, since each Enter stored in the macro ends a ReadLine. Taking the
// last Enter empties the playback, which is what MacroPlaying looks at.
TEST(DoorInputTest, CtrlNPlaysTheMacroBack) {
  TestDoor t;
  t.door.SetMacro("M\r5\r");
  t.Type("\x0e");
  EXPECT_EQ("M", t.door.ReadLine());
  EXPECT_EQ("5", t.door.ReadLine());
  EXPECT_TRUE(!t.door.input().MacroPlaying());
}

TEST(DoorInputTest, RunningOutOfKeysThrows) {
  TestDoor t;
  EXPECT_THROW(t.door.ReadKey(), InputExhausted);
}

// Bytes 02, 07, 0A and E9 turn into dots, while backspace, tab and Enter pass through and 7F
// becomes 08.
TEST(DoorInputTest, ReadTypedKeyMakesControlBytesHarmless) {
  TestDoor t;
  t.Type(std::string("\x02\x07\x08\x09\x0a\x0d\x7f\xe9z", 9));
  // DEL is what today's terminals send for backspace.
  EXPECT_EQ(std::string(".\x2e\x08\x09.\x0d\x08.z"), [&] {
    std::string s;
    for (int i = 0; i < 9; ++i) s += static_cast<char>(t.door.ReadTypedKey());
    return s;
  }());
}

TEST(DoorInputTest, StackedCommands) {
  TestDoor t;
  t.Type("L;M;Q\r");
  EXPECT_EQ("L", t.door.ReadLine());
  EXPECT_EQ("M;Q", t.door.StackedCommands());
  EXPECT_EQ("M", t.door.ReadLine());
  EXPECT_EQ("Q", t.door.ReadLine());
  EXPECT_EQ("L;M;Q\r\nM\r\nQ\r\n", t.Received());  // each stacked command echoed
}

// An empty result is ambiguous: the second take returns the empty command between the semicolons,
// the fourth finds nothing left. Only StackedCommands, looked at beforehand, tells them apart.
TEST(DoorInputTest, EmptyStackedCommandIsAnEmptyLine) {
  TestDoor t;
  t.door.StackCommands("A;;B");
  EXPECT_EQ("A", t.door.TakeStackedCommand());
  EXPECT_EQ("", t.door.TakeStackedCommand());
  EXPECT_EQ("B", t.door.TakeStackedCommand());
  EXPECT_EQ("", t.door.TakeStackedCommand());
}

TEST(DoorInputTest, StackingOffKeepsTheSemicolons) {
  TestDoor t;
  t.door.input().SetStacking(false);
  t.Type("A;B\r");
  EXPECT_EQ("A;B", t.door.ReadLine());
}

TEST(DoorInputTest, ReadLineBackspaceAndEcho) {
  TestDoor t;
  // The first backspace meets an empty line and is neither stored nor echoed; the second removes
  // the x and echoes as back, blank, back.
  t.Type("\babx\by\r");
  EXPECT_EQ("aby", t.door.ReadLine());
  EXPECT_EQ("abx\b \by\r\n", t.Received());
}

TEST(DoorInputTest, ReadLineCutsAt255ButEchoesEverything) {
  TestDoor t;
  t.Type(std::string(300, 'k') + "\r");
  EXPECT_EQ(std::string(255, 'k'), t.door.ReadLine());
  EXPECT_EQ(std::string(300, 'k') + "\r\n", t.Received());
}

TEST(DoorInputTest, ReadLineResetsTheLineCount) {
  TestDoor t;
  // Nineteen lines take the counter from 1 to 20, short of the 24 at which WriteLine would put it
  // back to 1 by itself.
  for (int line = 1; line < 20; ++line) t.door.WriteLine("");
  t.Type("x\r");
  t.door.ReadLine();
  EXPECT_EQ(2, t.door.output().LineCount());  // reset to 1, then the line end counts
}

// Values are parsed as signed 32-bit numbers and cut to their low 16 bits: 70000 - 65536 = 4464,
// and 40000 read as signed is -25536. Anything beyond 2147483647, or with a stray character as in
// 12x, gives 0.
TEST(DoorInputTest, NumbersFromTypedLines) {
  struct Case {
    const char* typed;
    std::uint16_t word;
    std::int16_t integer;
  } cases[] = {
      {"abc", 0, 0},     {"", 0, 0},         {"70000", 4464, 4464}, {"  42", 42, 42},
      {"-1", 65535, -1}, {"+7", 7, 7},       {"$FF", 255, 255},     {"12x", 0, 0},
      {"40000", 40000, -25536},             {"3000000000", 0, 0},  {"2147483647", 65535, -1},
  };
  for (const auto& c : cases) {
    TestDoor t;
    // Typed twice because ReadWord and ReadInteger each use up a whole line.
    t.Type(std::string(c.typed) + "\r" + c.typed + "\r");
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(c.word, t.door.ReadWord());
    EXPECT_EQ(c.integer, t.door.ReadInteger());
  }
}

// Unlike ReadLine, the field does not echo what it refuses; a full field still waits for Enter.
TEST(DoorInputTest, InputFieldIgnoresKeysBeyondItsLength) {
  TestDoor t;
  t.Type(std::string(21, 'a') + "\r");
  EXPECT_EQ(std::string(20, 'a'), t.door.InputField(20, false));
  EXPECT_EQ(std::string(20, 'a') + "\r\n", t.Received());
}

TEST(DoorInputTest, InputFieldStacksTheRest) {
  TestDoor t;
  t.Type("ABC;DEF\r");
  EXPECT_EQ("ABC", t.door.InputField(20, false));
  EXPECT_EQ("DEF", t.door.StackedCommands());
  // The stacked command is shown in the field colour and no line end follows.
  t.ClearReceived();
  // Colour 3 is the one the field must put back (0;36). Its own code is cleared from the record
  // before the field is read.
  t.door.SetColor(3);
  t.ClearReceived();
  // A stacked command is cut to the field length as well, so DEF gives DE.
  EXPECT_EQ("DE", t.door.InputField(2, true));
  EXPECT_EQ("\x1b[1;37mDE\x1b[0;36m", t.Received());
}

// The foreground code goes first because its leading 0 resets the background too. With two of four
// places used, closing the field takes two backspaces, the text again and two blanks.
TEST(DoorInputTest, InputFieldDrawsTheBox) {
  TestDoor t;
  t.door.SetColor(2);
  t.ClearReceived();
  t.Type("ab\r");
  EXPECT_EQ("ab", t.door.InputField(4, true));
  EXPECT_EQ(
      "\x1b[0;30m\x1b[47m    \b\b\b\b"  // the box
      "ab"                              // typed
      "\x1b[1;37m\x1b[40m\b\bab  "      // rewritten in white, box erased
      "\x1b[0;32m\r\n",
      t.Received());
  EXPECT_EQ("ab", t.ScreenRow(1));
}

TEST(DoorInputTest, InputFieldBoxOnlyWithAnsi) {
  TestDoor t(TestDoorOptions{.graphicsLevel = 1});
  t.Type("ab\r");
  EXPECT_EQ("ab", t.door.InputField(4, true));
  EXPECT_EQ("ab\r\n", t.Received());
}

// Recording returns by itself at the 80th key, with no Ctrl-N; the other five are not part of the
// macro.
TEST(DoorInputTest, RecordMacroStopsAtEightyKeys) {
  TestDoor t;
  t.Type(std::string(85, 'z'));
  const std::string macro = t.door.RecordMacro();
  EXPECT_EQ(std::string(80, 'z'), macro);
  EXPECT_NE(std::string::npos, t.CallerText().find("1> " + std::string(80, 'z') + "Maximum length reached."));
}

TEST(DoorInputTest, RecordMacroEndsAtCtrlNAndStoresEnters) {
  TestDoor t;
  t.Type("M\r5\r\x0e");
  EXPECT_EQ("M\r5\r", t.door.RecordMacro());
  EXPECT_EQ("1> M\n2> 5\n3> ", t.CallerText());
  EXPECT_EQ(7, t.door.output().Color());
}

TEST(DoorInputTest, ShowMacro) {
  TestDoor t;
  t.door.ShowMacro("");
  EXPECT_EQ("No macro recorded.\n\n\n", t.CallerText());
  t.ClearReceived();
  // The Enter at the end opens a third, empty numbered line, just as it does while recording.
  t.door.ShowMacro("PC\rS4\r");
  EXPECT_EQ("1> PC\n2> S4\n3> \n\n", t.CallerText());
  EXPECT_EQ(15, t.door.output().Color());
}

TEST(DoorInputTest, LocalKeysInLocalMode) {
  TestDoor t(TestDoorOptions{.local = true});
  // Keys on the port must not reach a local session; otherwise ReadLine would return this line.
  t.port.Type("ignored\r");
  t.TypeLocal("hi\r");
  EXPECT_EQ("hi", t.door.ReadLine());
  EXPECT_EQ("hi", t.ScreenRow(1));
}

}  // namespace
}  // namespace doorkit
