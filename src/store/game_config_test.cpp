/*
 * Checks how lines of GAME.CTL become a GameConfig, at two levels. The GameConfigLine tests pass
 * single lines to ApplyGameConfigLine and compare the resulting fields, without a file or a door.
 * The ReadGameConfigTest tests write a real file into a temporary game folder and read it through
 * a test door, whose screen, bells, notices and clock show what the sysop would see. A stop of the
 * program arrives as a ProgramEnd exception, so its exit code can be checked too.
 */
#include "doorkit/local_screen.h"
#include "store/game_config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "doorkit/program_end.h"
#include "testing/harness.h"

namespace store {
namespace {

// Applies the lines in order on top of the defaults and expects each one to be accepted, so a
// rejected line needs a direct call instead. With the folder "." relative paths stay as written.
GameConfig Apply(std::initializer_list<std::string_view> lines, const std::string& dir = ".") {
  GameConfig config = DefaultGameConfig(dir);
  for (auto line : lines) EXPECT_TRUE(ApplyGameConfigLine(config, line, dir)) << line;
  return config;
}

TEST(GameConfigLine, DefaultsBeforeAnyKey) {
  const GameConfig config = DefaultGameConfig(".");
  EXPECT_EQ(8, config.maxNodes);
  EXPECT_EQ(1500, config.startEnergy);
  EXPECT_EQ(10, config.startProbes);
  EXPECT_EQ(125000, config.startMoney);
  EXPECT_EQ(250, config.probeCost);
  EXPECT_EQ(750, config.torpedoCost);
  EXPECT_EQ(25000, config.droneCost);
  EXPECT_EQ("message/", config.messagePath);
  EXPECT_EQ("message", config.messageDir);
  EXPECT_FALSE(config.fidoFormat);
  EXPECT_EQ(kDefaultOriginLine, config.originLine);
  EXPECT_EQ("", config.moneyPassword);
  EXPECT_EQ("/srv/game/message/", DefaultGameConfig("/srv/game").messagePath);
  EXPECT_EQ("/srv/game/message", DefaultGameConfig("/srv/game/").messageDir);
}

// A rejected line must leave the default 8 in place. The long number stops growing at 9999999999
// in the reader, so it is out of range instead of wrapping into it. Missing, non-numeric and
// fractional values read as 0, which is a valid count.
TEST(GameConfigLine, MaxNodesOutsideZeroToEightIsABadLine) {
  struct Case {
    const char* line;
    bool ok;
    int nodes;
  } cases[] = {
      {"MAXNODES 9", false, 8},        {"MAXNODES -1", false, 8},
      {"MAXNODES 99999999999999", false, 8},
      {"MAXNODES 0", true, 0},         {"maxnodes 3", true, 3},
      {"  MAXNODES   8  extra", true, 8}, {"MAXNODES", true, 0},
      {"MAXNODES two", true, 0},       {"MAXNODES 2.5", true, 0},
  };
  for (const auto& c : cases) {
    GameConfig config;
    EXPECT_EQ(c.ok, ApplyGameConfigLine(config, c.line, ".")) << c.line;
    EXPECT_EQ(c.nodes, config.maxNodes) << c.line;
  }
}

// Halves go to the even neighbour: 1.5 and 2.5 both give 2, and -3.5 gives -4. "inf" and "nan"
// have no digits, so they read as 0 before std::from_chars, which would accept them, is reached.
// 9007199254740993 is 2^53 + 1, which a double cannot hold; it shows that the value is read with
// more precision.
TEST(GameConfigLine, NumbersRoundHalfToEvenAndTextReadsAsZero) {
  struct Case {
    const char* value;
    Comp money;
  } cases[] = {
      {"99.6", 100},  {"99.4", 99},  {"0.5", 0},     {"1.5", 2},      {"2.5", 2},
      {"-3.5", -4},   {"+7", 7},     {"1e3", 1000},  {"1.25E2", 125}, {"lots", 0},
      {"12k", 0},     {"1,5", 0},    {".", 0},       {"inf", 0},      {"nan", 0},
      {"1e", 0},      {"", 0},       {"1e999", std::numeric_limits<Comp>::max()},
      {"9007199254740993", 9007199254740993}, {"-9007199254740993.5", -9007199254740994},
  };
  for (const auto& c : cases) {
    const std::string line = std::string("STARTMONEY ") + c.value;
    EXPECT_EQ(c.money, Apply({line}).startMoney) << line;
  }
  // 800.5 rounds down to the even 800.
  const GameConfig config = Apply({"STARTENERGY 2000", "STARTPROPES 4", "COSTOFPROBE 300",
                                   "COSTOFPHOTON 800.5", "COSTOFDRONE 30000"});
  EXPECT_EQ(2000, config.startEnergy);
  EXPECT_EQ(4, config.startProbes);
  EXPECT_EQ(300, config.probeCost);
  EXPECT_EQ(800, config.torpedoCost);
  EXPECT_EQ(30000, config.droneCost);
  // Only the misspelt key sets the probes.
  EXPECT_EQ(10, Apply({"STARTPROBES 4"}).startProbes);
}

// A semicolon in the second column makes a comment whatever stands before it, as in "x;". In the
// third column it does not, but then the first word is ";STARTMONEY", an unknown key, so the money
// is still untouched.
TEST(GameConfigLine, CommentsInFirstOrSecondColumn) {
  const GameConfig config =
      Apply({";STARTMONEY 1", " ;STARTMONEY 2", "", "x;STARTMONEY 3", "  ;STARTMONEY 4",
             "   ", "STARTMONEY 5 ; the third word is ignored"});
  EXPECT_EQ(5, config.startMoney);
}

// Only a leading "/" makes a path absolute, so "c:/msgs" counts as relative and survives unchanged
// here because the folder is ".". For "/" the folder form keeps its single slash instead of
// becoming empty.
TEST(GameConfigLine, MessagePathTakesEitherSeparator) {
  struct Case {
    const char* line;
    const char* path;
    const char* dir;
  } cases[] = {
      {"msgpath c:\\msgs", "c:/msgs/", "c:/msgs"},
      {"MSGPATH /var/bbs/Msgs/", "/var/bbs/Msgs/", "/var/bbs/Msgs"},
      {"MSGPATH \\var\\bbs\\msgs\\", "/var/bbs/msgs/", "/var/bbs/msgs"},
      {"MSGPATH /", "/", "/"},
      {"MSGPATH", "message/", "message"},
  };
  for (const auto& c : cases) {
    const GameConfig config = Apply({c.line});
    EXPECT_EQ(c.path, config.messagePath) << c.line;
    EXPECT_EQ(c.dir, config.messageDir) << c.line;
  }
  EXPECT_EQ("/srv/game/msgs/", Apply({"MSGPATH msgs"}, "/srv/game").messagePath);
  EXPECT_EQ("/abs/", Apply({"MSGPATH /abs"}, "/srv/game").messagePath);
}

// ORIGIN takes the rest of the line, including inner and trailing blanks, and without a value it
// empties the default text. FIDOFORMAT switches on by its presence; a word after it is not looked
// at.
TEST(GameConfigLine, FlagsTextsAndPassword) {
  EXPECT_TRUE(Apply({"FIDOFORMAT"}).fidoFormat);
  EXPECT_TRUE(Apply({"fidoformat yes"}).fidoFormat);
  EXPECT_EQ("The Quiet Moon BBS (1:234/56)",
            Apply({"  ORIGIN    The Quiet Moon BBS (1:234/56)"}).originLine);
  EXPECT_EQ("mixed  Case  kept ", Apply({"origin mixed  Case  kept "}).originLine);
  EXPECT_EQ("", Apply({"ORIGIN"}).originLine);
  EXPECT_EQ("MoonDew", Apply({"MONEYPASSWORD MoonDew"}).moneyPassword);
  // A repeated key: the last one wins.
  EXPECT_EQ(3, Apply({"STARTMONEY 2", "STARTMONEY 3"}).startMoney);
}

// LEAGUE loses its trailing blanks, unlike ORIGIN, but keeps the inner ones. The board name is cut
// to its first 12 characters and put in upper case. The area path ends without a slash, whereas
// messagePath ends with one.
TEST(GameConfigLine, LeagueKeysKeepTheirCaseButTheBoardsName) {
  const GameConfig config = Apply({"LEAGUE   The Outer  Rim  ", "leagueboard moonbase-and-more", "LEAGUEAREA echo\\league\\",
                                   "LEAGUEKEY Se5ame!"},
                                  "/srv/game");
  EXPECT_EQ("The Outer  Rim", config.league);
  EXPECT_EQ("MOONBASE-AND", config.leagueBoard);
  EXPECT_EQ("/srv/game/echo/league", config.leagueArea);
  EXPECT_EQ("Se5ame!", config.leagueKey);
  EXPECT_EQ("/abs/area", Apply({"LEAGUEAREA /abs/area/"}, "/srv/game").leagueArea);
  EXPECT_EQ("", Apply({"LEAGUE"}).league);
}

TEST(GameConfigLine, KitAndUnknownKeysChangeNothing) {
  const GameConfig config =
      Apply({"COMPORT 2", "BBSTYPE FOO", "STATUS MAYBE", "SYSOPFIRST Ann", "NONSENSE 1 2 3"});
  const GameConfig defaults = DefaultGameConfig(".");
  EXPECT_EQ(defaults.maxNodes, config.maxNodes);
  EXPECT_EQ(defaults.startMoney, config.startMoney);
  EXPECT_EQ(defaults.messagePath, config.messagePath);
  EXPECT_EQ(defaults.originLine, config.originLine);
}

// Each test gets its own folder and door, so screen rows, bells and slept time count from the
// start of that test.
class ReadGameConfigTest : public ::testing::Test {
 protected:
  ReadGameConfigTest() : dir_(false) {}

  GameConfig Read() {
    return ReadGameConfig(node_.door, dir_.File("GAME.CTL"), "GAME.CTL", dir_.path().string());
  }
  // Runs the reader, which must stop the program; returns the exit code.
  int ReadExpectingStop() {
    try {
      Read();
    } catch (const doorkit::ProgramEnd& end) {
      return end.exitCode;
    }
    ADD_FAILURE() << "the reader did not stop";
    // No expected exit code is -1, so the caller's comparison fails as well.
    return -1;
  }

  harness::TempGameDir dir_;
  harness::TestDoor node_;
};

// The mark stands in column 2 and the text starts in column 4. The low four bits of the attribute
// are the foreground colour: 15 is white, 2 is green. A successful read does not pause.
TEST_F(ReadGameConfigTest, ProgressLineIsWhiteMarkThenGreenText) {
  dir_.Write("GAME.CTL", "STARTMONEY 99.6\r\n");
  EXPECT_EQ(100, Read().startMoney);
  EXPECT_EQ(" \xFE Loading configuration file, GAME.CTL", node_.ScreenRow(1));
  EXPECT_EQ(15, node_.door.screen().At(1, 2).attribute & 0x0F);
  EXPECT_EQ(2, node_.door.screen().At(1, 4).attribute & 0x0F);
  EXPECT_EQ(0, node_.clock.SleptMilliseconds());
}

// The six bells are the three before and the three after the message. The message is on row 2,
// below the progress line.
TEST_F(ReadGameConfigTest, MissingFileStopsAfterTwoSeconds) {
  EXPECT_EQ(1, ReadExpectingStop());
  EXPECT_EQ("Configuration file, GAME.CTL, is missing!", node_.ScreenRow(2));
  EXPECT_EQ(6, node_.terminal.Bells());
  EXPECT_EQ(2000, node_.clock.SleptMilliseconds());
}

// Two lines of five bells surround the message, which puts it on row 3. The report repeats the
// whole line, third word included, with the file name in front. The valid MAXNODES 3 before it
// does not prevent the stop.
TEST_F(ReadGameConfigTest, BadMaxNodesIsReportedBetweenBells) {
  dir_.Write("GAME.CTL", "; nodes\r\nMAXNODES 3\r\nMaxNodes 9 nodes\r\nSTARTMONEY 5\r\n");
  EXPECT_EQ(1, ReadExpectingStop());
  EXPECT_EQ("Invalid Parameter, MaxNodes 9 nodes", node_.ScreenRow(3));
  EXPECT_EQ(std::vector<std::string>{"GAME.CTL: Invalid Parameter, MaxNodes 9 nodes"}, node_.terminal.notices());
  EXPECT_EQ(10, node_.terminal.Bells());
  EXPECT_EQ(2000, node_.clock.SleptMilliseconds());
}

// Mixes both line ends and leaves the last line without one. " ;MAXNODES 9" would stop the reader
// if it were not taken as a comment. The drive letter does not make the message path absolute, so
// it ends up inside the game folder.
TEST_F(ReadGameConfigTest, WholeFileWithDosAndUnixLineEnds) {
  dir_.Write("GAME.CTL", 
      "MAXNODES 0\r\n ;MAXNODES 9\nCOMPORT 2\r\nmsgpath c:\\msgs\r\nFIDOFORMAT\r\n"
      "ORIGIN  Lamplight Board (2:250/7)\r\nMONEYPASSWORD Swordfish\nSTARTENERGY 2000");
  const GameConfig config = Read();
  EXPECT_EQ(0, config.maxNodes);
  EXPECT_EQ((dir_.path() / "c:/msgs/").string(), config.messagePath);
  EXPECT_EQ((dir_.path() / "c:/msgs").string(), config.messageDir);
  EXPECT_TRUE(config.fidoFormat);
  EXPECT_EQ("Lamplight Board (2:250/7)", config.originLine);
  EXPECT_EQ("Swordfish", config.moneyPassword);
  EXPECT_EQ(2000, config.startEnergy);
}

// Copies GAME.CTL from a second game folder into the one under test. The defaults are built for
// the same folder, since messagePath depends on it. Of the fields compared, only the password
// differs from its default.
TEST_F(ReadGameConfigTest, ShippedFileSetsTheDefaultsAndThePassword) {
  harness::TempGameDir shipped;
  dir_.Write("GAME.CTL", shipped.Read("GAME.CTL"));
  // The kit reads the same file first and must accept every line of it.
  node_.door.ReadControlFile(dir_.File("GAME.CTL"));
  EXPECT_EQ(doorkit::BbsType::kNone, node_.door.config().bbsType);
  const GameConfig config = Read();
  const GameConfig defaults = DefaultGameConfig(dir_.path().string());
  EXPECT_EQ(defaults.maxNodes, config.maxNodes);
  EXPECT_EQ(defaults.startEnergy, config.startEnergy);
  EXPECT_EQ(defaults.startProbes, config.startProbes);
  EXPECT_EQ(defaults.startMoney, config.startMoney);
  EXPECT_EQ(defaults.probeCost, config.probeCost);
  EXPECT_EQ(defaults.torpedoCost, config.torpedoCost);
  EXPECT_EQ(defaults.droneCost, config.droneCost);
  EXPECT_EQ(defaults.messagePath, config.messagePath);
  EXPECT_FALSE(config.fidoFormat);
  EXPECT_EQ(kDefaultOriginLine, config.originLine);
  EXPECT_EQ("MOONDEW", config.moneyPassword);
}

}  // namespace
}  // namespace store
