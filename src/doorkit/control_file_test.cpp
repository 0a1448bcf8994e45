/*
 * Checks the control file reader at two levels: the line functions on plain strings, and
 * Door::ReadControlFile on real files. The line tests give each line a fresh DoorConfig, so a case
 * sees only the defaults and its own change. They separate three outcomes: a line applied or
 * ignored, a bad line that returns false, and a value that is no number, which returns true but
 * sets a flag. The file tests then show what a false result leads to: a message on the local
 * screen, bells, a pause and ProgramEnd. The shipped GAME.CTL is checked as well, when it is
 * there.
 */
#include "doorkit/control_file.h"

#include <gtest/gtest.h>

#include <regex>

#include "doorkit/program_end.h"
#include "testing/harness.h"

namespace doorkit {
namespace {

// Words come back in upper case whatever the file holds, and runs of blanks and tabs count as one
// separator. A semicolon makes a comment in the first or second position, so " ;QUIET" has no
// words. The count stops at three: five words still give 3.
TEST(ControlFileTest, Words) {
  EXPECT_EQ("BBSNAME", NextWord("  bbsname   The Big Board", 1));
  EXPECT_EQ("THE", NextWord("  bbsname   The Big Board", 2));
  EXPECT_EQ("BIG", NextWord("  bbsname   The Big Board", 3));
  EXPECT_EQ("", NextWord("QUIET", 2));
  EXPECT_EQ("MAXTIME", NextWord("MAXTIME\t30", 1));
  EXPECT_EQ("30", NextWord("\tMAXTIME \t 30", 2));
  EXPECT_EQ(0, WordCount(";QUIET"));
  EXPECT_EQ(0, WordCount(" ;QUIET"));
  EXPECT_EQ(0, WordCount(""));
  EXPECT_EQ(0, WordCount("   "));
  EXPECT_EQ(2, WordCount("MAXTIME 30"));
  EXPECT_EQ(3, WordCount("a b c d e"));
}

TEST(ControlFileTest, Keys) {
  struct Case {
    // A std::string and not a char pointer, because one case has a NUL inside the line and must be
    // built with its length of 6.
    std::string line;
    // The lambdas below capture nothing, so they convert to this plain function pointer.
    void (*check)(const DoorConfig&);
  } cases[] = {
      {"QUIET", [](const DoorConfig& c) { EXPECT_TRUE(c.quietMode); }},
      {"quiet", [](const DoorConfig& c) { EXPECT_TRUE(c.quietMode); }},
      {"QUIET\t", [](const DoorConfig& c) { EXPECT_TRUE(c.quietMode); }},
      {"BBSTYPE\tDOOR32", [](const DoorConfig& c) { EXPECT_EQ(BbsType::kDoor32, c.bbsType); }},
      {"FORCECOM 2", [](const DoorConfig& c) { EXPECT_EQ(2, c.comPort); }},
      {"COMPORT 258", [](const DoorConfig& c) { EXPECT_EQ(2, c.comPort); }},
      {"COMPORT 0", [](const DoorConfig& c) { EXPECT_EQ(0, c.comPort); }},
      {"MONO", [](const DoorConfig& c) { EXPECT_FALSE(c.colorMonitor); }},
      {"SYSOPFIRST john", [](const DoorConfig& c) { EXPECT_EQ("JOHN", c.sysopFirstName); }},
      {"SYSOPLAST van der berg", [](const DoorConfig& c) { EXPECT_EQ("VAN", c.sysopLastName); }},
      {"SYSOPFIRST", [](const DoorConfig& c) { EXPECT_EQ("", c.sysopFirstName); }},
      {"BBSNAME The Big Board", [](const DoorConfig& c) { EXPECT_EQ("THE", c.boardName); }},
      {"BBSTYPE quick", [](const DoorConfig& c) { EXPECT_EQ(BbsType::kQuick, c.bbsType); }},
      {"BBSTYPE RBBS", [](const DoorConfig& c) { EXPECT_EQ(BbsType::kQuick, c.bbsType); }},
      {"BBSTYPE EDIT", [](const DoorConfig& c) { EXPECT_EQ(BbsType::kEdit, c.bbsType); }},
      {"BBSTYPE PCB14", [](const DoorConfig& c) { EXPECT_EQ(BbsType::kPcBoard14, c.bbsType); }},
      {"BBSTYPE PCB12", [](const DoorConfig& c) { EXPECT_EQ(BbsType::kPcBoard12, c.bbsType); }},
      {"BBSTYPE WWIV", [](const DoorConfig& c) { EXPECT_EQ(BbsType::kWwiv, c.bbsType); }},
      {"BBSTYPE PHOENIX", [](const DoorConfig& c) { EXPECT_EQ(BbsType::kPhoenix, c.bbsType); }},
      {"BBSTYPE WILDCAT", [](const DoorConfig& c) { EXPECT_EQ(BbsType::kWildcat, c.bbsType); }},
      {"STATUS off", [](const DoorConfig& c) { EXPECT_FALSE(c.statusLine); }},
      {"MAXTIME 30", [](const DoorConfig& c) { EXPECT_EQ(30, c.maxTime); }},
      {"MAXTIME 70000", [](const DoorConfig& c) { EXPECT_EQ(4464, c.maxTime); }},
      {"MAXTIME $1E", [](const DoorConfig& c) { EXPECT_EQ(30, c.maxTime); }},
      {"INTERNAL", [](const DoorConfig& c) { EXPECT_FALSE(c.useFossil); }},
      {"STARFORE 14", [](const DoorConfig& c) { EXPECT_EQ(14, c.statusColor); }},
      {"STATBACK 1", [](const DoorConfig& c) { EXPECT_EQ(1, c.statusBackground); }},
      {"FOREGROUND 10", [](const DoorConfig& c) { EXPECT_EQ(10, c.defaultColor); }},
      {"BACKGROUND 4", [](const DoorConfig& c) { EXPECT_EQ(4, c.defaultBackground); }},
      {"FILTERALLOW", [](const DoorConfig& c) { EXPECT_TRUE(c.filterAllowed); }},
      {"COLOR1", [](const DoorConfig& c) { EXPECT_TRUE(c.color1); }},
      {"43LINE", [](const DoorConfig& c) { EXPECT_TRUE(c.tallScreen); }},
      {"SOUNDBLASTER", [](const DoorConfig& c) { EXPECT_TRUE(c.soundBlaster); }},
      {"KEEPSPEED", [](const DoorConfig& c) { EXPECT_TRUE(c.keepLineSpeed); }},
      {"IDLELIMIT 10", [](const DoorConfig& c) { EXPECT_EQ(10, c.idleLimit); }},
      {"UTF8", [](const DoorConfig& c) { EXPECT_EQ(Utf8Mode::kOn, c.utf8); }},
      {"UTF8 auto", [](const DoorConfig& c) { EXPECT_EQ(Utf8Mode::kAuto, c.utf8); }},
      {"UTF8 OFF", [](const DoorConfig& c) { EXPECT_EQ(Utf8Mode::kOff, c.utf8); }},
      {"REMAPFORE 7 14", [](const DoorConfig& c) { EXPECT_EQ(14, c.foregroundRemap[7]); }},
      {"REMAPFORE 16 3", [](const DoorConfig& c) { EXPECT_EQ(DoorConfig{}.foregroundRemap, c.foregroundRemap); }},
      {"REMAPFORE 3 -1", [](const DoorConfig& c) { EXPECT_EQ(DoorConfig{}.foregroundRemap, c.foregroundRemap); }},
      {"REMAPBACK 0 4", [](const DoorConfig& c) { EXPECT_EQ(4, c.backgroundRemap[0]); }},
      {"REMAPBACK 8 1", [](const DoorConfig& c) { EXPECT_EQ(DoorConfig{}.backgroundRemap, c.backgroundRemap); }},
      {"SBINT 7", [](const DoorConfig& c) { EXPECT_EQ(DoorConfig{}.soundBlaster, c.soundBlaster); }},
      {"MAXPLAYERS 40", [](const DoorConfig&) {}},  // a game key: ignored here
      {";BBSTYPE FOO", [](const DoorConfig&) {}},
      {"x;BBSTYPE FOO", [](const DoorConfig&) {}},
      {"\x01\xff\x7f junk \x1b[2J", [](const DoorConfig&) {}},
      {std::string("QUI\0ET", 6), [](const DoorConfig& c) { EXPECT_FALSE(c.quietMode); }},
  };
  // Numbers too large for their setting wrap: MAXTIME 70000 gives 70000 - 65536 = 4464 and COMPORT
  // 258 gives 258 - 256 = 2. A dollar sign marks hexadecimal, so $1E is 30. Remap entries out of
  // range are dropped without an error, such as foreground 16, background 8 or a colour of -1.
  // Text values keep one word: "van der berg" becomes "VAN".
  for (const auto& c : cases) {
    DoorConfig config;
    SCOPED_TRACE(c.line);
    // Unknown keys must return true as well, because the game keeps its own keys in the same file
    // and a false result stops the program.
    EXPECT_TRUE(ApplyControlLine(config, c.line));
    c.check(config);
  }
}

TEST(ControlFileTest, BadLines) {
  // For BBSTYPE and STATUS a missing value is as bad as an unknown one, whereas UTF8 alone is
  // valid and means on.
  for (const char* line : {"BBSTYPE FOO", "BBSTYPE", "STATUS x", "STATUS", "  status   maybe on", "UTF8 maybe"}) {
    DoorConfig config;
    EXPECT_FALSE(ApplyControlLine(config, line)) << line;
  }
}

// A value that is not a number leaves the key as it was and is reported, the call goes on.
TEST(ControlFileTest, ValuesThatAreNoNumbers) {
  // The expected values are the defaults of DoorConfig, so each case shows that the setting was
  // not touched. 99999999999 is too large to be read as a number at all and keeps the 999, unlike
  // 70000, which is read and wraps.
  struct Case {
    const char* line;
    void (*check)(const DoorConfig&);
  } cases[] = {
      {"MAXTIME thirty", [](const DoorConfig& c) { EXPECT_EQ(999, c.maxTime); }},
      {"MAXTIME", [](const DoorConfig& c) { EXPECT_EQ(999, c.maxTime); }},
      {"MAXTIME 99999999999", [](const DoorConfig& c) { EXPECT_EQ(999, c.maxTime); }},
      {"COMPORT two", [](const DoorConfig& c) { EXPECT_EQ(1, c.comPort); }},
      {"FOREGROUND x7", [](const DoorConfig& c) { EXPECT_EQ(7, c.defaultColor); }},
      {"IDLELIMIT ten", [](const DoorConfig& c) { EXPECT_EQ(0, c.idleLimit); }},
      {"REMAPFORE 7 yellow", [](const DoorConfig& c) { EXPECT_EQ(DoorConfig{}.foregroundRemap, c.foregroundRemap); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    DoorConfig config;
    // Starts false, so only the call can have made it true.
    bool notANumber = false;
    EXPECT_TRUE(ApplyControlLine(config, c.line, &notANumber));
    EXPECT_TRUE(notANumber);
    c.check(config);
  }
  DoorConfig config;
  // Starts true to show that a good value clears the flag; one variable can serve for line after
  // line.
  bool notANumber = true;
  EXPECT_TRUE(ApplyControlLine(config, "MAXTIME 30", &notANumber));
  EXPECT_FALSE(notANumber);
}

class ReadControlFileTest : public testing::Test {
 protected:
  // This directory starts without a GAME.CTL: the tests write their own, and MissingFile depends
  // on there being none.
  harness::TempGameDir dir{false};
  harness::TestDoor t;
};

TEST(ShippedControlFileTest, PassesTheKitsReader) {
  harness::TempGameDir shipped;
  if (!shipped.Exists("GAME.CTL")) GTEST_SKIP() << "no shipped GAME.CTL";
  harness::TestDoor t;
  // A bad line would throw ProgramEnd, so no exception means that every line was accepted or
  // ignored.
  EXPECT_NO_THROW(t.door.ReadControlFile(shipped.File("GAME.CTL")));
}

// The shipped file is the sysop's reference: every key and BBSTYPE the kit reads is in it.
TEST(ShippedControlFileTest, DescribesEveryKitKey) {
  harness::TempGameDir shipped;
  if (!shipped.Exists("GAME.CTL")) GTEST_SKIP() << "no shipped GAME.CTL";
  const std::string text = shipped.Read("GAME.CTL");
  // The list mixes keys with BBSTYPE values. A name may follow a semicolon, so commented-out
  // examples count as descriptions. It must end at a blank, a CR or the end of the line: COLOR1
  // therefore does not pass for COLOR, and CR LF line ends do not hide a name.
  for (const char* key : {"QUIET", "FORCECOM", "COMPORT", "COLOR", "MONO", "SYSOPFIRST", "SYSOPLAST", "BBSNAME",
                          "BBSTYPE", "STATUS", "MAXTIME", "INTERNAL", "STARFORE", "STATBACK", "FOREGROUND",
                          "BACKGROUND", "FILTERALLOW", "COLOR1", "43LINE", "REMAPFORE", "REMAPBACK", "SOUNDBLASTER",
                          "SBINT", "SBADDR", "COMDEVICE", "KEEPSPEED", "IDLELIMIT", "UTF8", "DOOR32", "DOORSYS",
                          "QUICK", "RBBS", "WWIV", "PHOENIX", "PCB12", "PCB14", "WILDCAT", "EDIT"})
    EXPECT_TRUE(std::regex_search(text, std::regex(std::string("(^|[ ;])") + key + "([ \r]|$)", std::regex::multiline)))
        << key;
}

TEST_F(ReadControlFileTest, LastLineWinsAndDefaultsComeFirst) {
  harness::EditConfig(t.door, [](DoorConfig& edited) { edited.quietMode = true; });  // left over: the defaults come back
  // Each pair sets the same value twice, and the later line wins: MONO over COLOR, 45 over 30. The
  // commented MAXTIME 5 between them has no effect.
  dir.Write("GAME.CTL", "COLOR\r\nMONO\r\nMAXTIME 30\r\n; MAXTIME 5\r\nMAXTIME 45\r\nBBSNAME The Big Board\r\n");
  t.door.ReadControlFile(dir.File("GAME.CTL"));
  EXPECT_FALSE(t.door.config().quietMode);
  EXPECT_FALSE(t.door.config().colorMonitor);
  EXPECT_EQ(45, t.door.config().maxTime);
  EXPECT_EQ("THE", t.door.config().boardName);
}

TEST_F(ReadControlFileTest, BadLineStopsWithTheLineBetweenBells) {
  dir.Write("GAME.CTL", "QUIET\nBBSTYPE   Foo bar\nMONO\n");
  try {
    t.door.ReadControlFile(dir.File("GAME.CTL"));
    // Reached only when no exception came; without it the test would pass by skipping the handler.
    FAIL() << "no stop";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(1, end.exitCode);
  }
  // The line is shown as it stands in the file, with its blanks and letter case, and not as the
  // upper-cased words the reader compares.
  EXPECT_EQ("Invalid Parameter, BBSTYPE   Foo bar", t.ScreenRow(2));
  ASSERT_EQ(1u, t.terminal.notices().size());
  // The notice adds what the screen leaves out: the file name and the line number, counted from 1.
  EXPECT_EQ(dir.File("GAME.CTL") + " line 2: Invalid Parameter, BBSTYPE   Foo bar", t.terminal.notices()[0]);
  EXPECT_EQ(10, t.terminal.Bells());  // QUIET quiets caller output, not the kit's alarm
  EXPECT_TRUE(t.door.config().colorMonitor);  // nothing after the bad line is read
  // The pause runs on the fake clock, which adds up the time without waiting for it.
  EXPECT_EQ(2000, t.clock.SleptMilliseconds());
  // The caller is sent nothing; the message is for the local side alone.
  EXPECT_EQ("", t.Received());
}

TEST_F(ReadControlFileTest, BellsRingAroundABadLineWithoutQuiet) {
  dir.Write("GAME.CTL", "STATUS x\n");
  EXPECT_THROW(t.door.ReadControlFile(dir.File("GAME.CTL")), ProgramEnd);
  // The same ten bells as in the test with QUIET, so that key makes no difference to the alarm.
  EXPECT_EQ(10, t.terminal.Bells());
  EXPECT_EQ("Invalid Parameter, STATUS x", t.ScreenRow(2));
}

TEST_F(ReadControlFileTest, MissingFile) {
  const std::string name = dir.File("GAME.CTL");
  EXPECT_THROW(t.door.ReadControlFile(name), ProgramEnd);
  // The fixed text around the name is 20 + 13 = 33 characters. The row is cut to that length so
  // that whatever follows on it is not compared.
  EXPECT_EQ("Configuration file, " + name + ", is missing!", t.ScreenRow(1).substr(0, name.size() + 33));
  // A missing file rings six bells, not the ten of a bad line, but pauses for the same two
  // seconds.
  EXPECT_EQ(6, t.terminal.Bells());
  EXPECT_EQ(2000, t.clock.SleptMilliseconds());
}

TEST_F(ReadControlFileTest, LongLinesAreCutAndDosEndOfFileEndsTheFile) {
  // The literal is split after \x1a because B is a hexadecimal digit and would be read as part of
  // the escape. BBSTYPE FOO is a bad line, so the test would end in ProgramEnd if reading went on
  // past that character.
  dir.Write("GAME.CTL", "BBSNAME " + std::string(300, 'x') + "\nQUIET\n\x1a" "BBSTYPE FOO\n");
  t.door.ReadControlFile(dir.File("GAME.CTL"));
  // Of the 300 characters 70 remain, in upper case. The rest is dropped and does not spill into a
  // following line, so QUIET is still recognised.
  EXPECT_EQ(std::string(70, 'X'), t.door.config().boardName);
  EXPECT_TRUE(t.door.config().quietMode);
}

}  // namespace
}  // namespace doorkit
