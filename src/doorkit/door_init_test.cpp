/*
 * Drives StartDoor against harness doors and checks what a start leaves behind: the caller record,
 * the local screen, the bytes on the line, the notices, the log and the exit code. The tests share
 * one pattern: write GAME.CTL and, where needed, a drop file into a temporary directory, queue
 * keys, start, then inspect. One fixture owns a single door, a second adds a drop directory and a
 * recording port opener, and a third lets each test own its doors and set the highest node. Files
 * and keys must be in place before the start, because the start itself consumes them. A start that
 * stops surfaces as an exception.
 */
#include <gtest/gtest.h>

#include <memory>

#include "doorkit/door_output.h"
#include "doorkit/door_start.h"
#include "doorkit/local_screen.h"
#include "doorkit/program_end.h"
#include "testing/harness.h"

namespace doorkit {
namespace {

using harness::TestDoor;
using harness::TestDoorOptions;

// Holds one door and one game directory per test. A test that needs a second start makes its own
// TestDoor, so that nothing from the first start can satisfy its checks.
class DoorInitTest : public testing::Test {
 protected:
  // The sysop names are in mixed case on purpose: the fast-logon test expects them back in
  // capitals.
  DoorInitTest() { dir.Write("GAME.CTL", "; kit keys\nSYSOPFIRST Ada\nSYSOPLAST Lovelace\n"); }
  void Init(std::vector<std::string> args) { StartDoor(t.door, {dir.File("GAME.CTL"), std::move(args), 255, opener}); }
  bool ScreenHas(const std::string& text) const { return t.ScreenText().find(text) != std::string::npos; }

  harness::TempGameDir dir{false};
  // Names, minutes and node start out empty or zero, so any other value found later was put there
  // by the start or by the test. Being declared after dir, the door is destroyed before the
  // directory.
  TestDoor t{TestDoorOptions{.firstName = "", .lastName = "", .minutesAllowed = 0, .nodeNumber = 0}};
  PortOpener opener;
};

// The switch alone completes the logon: no key is queued, so a name prompt would find nothing to
// read.
TEST_F(DoorInitTest, SysopFastLogonTakesTheSysopNames) {
  Init({"/S"});
  const CallerInfo& c = t.door.caller();
  EXPECT_TRUE(c.localMode);
  EXPECT_EQ("ADA", c.userFirstName);
  EXPECT_EQ("LOVELACE", c.userLastName);
  EXPECT_EQ(3, c.graphicsLevel);
  // The door began with 0 minutes and node 0. The 120 here and the 1 for the node below are
  // therefore what a local start fills in.
  EXPECT_EQ(120, c.minutesAllowed);
  EXPECT_EQ(255, c.accessLevel);
  EXPECT_EQ(1, c.nodeNumber);
  EXPECT_TRUE(t.door.AnsiGraphics());
  EXPECT_TRUE(t.door.output().PagePause());
  EXPECT_TRUE(t.door.StackingEnabled());
  EXPECT_TRUE(ScreenHas("Local mode operation enabled."));
  EXPECT_TRUE(ScreenHas("Sysop Fast-Logon. Assuming user name of : ADA LOVELACE"));
  EXPECT_TRUE(ScreenHas("Lumen Kit"));
  // A local start writes to the screen only; one byte on the caller's line would fail this.
  EXPECT_EQ("", t.Received());
}

TEST_F(DoorInitTest, NodeBeforeSwitchPromptsForNames) {
  // The backspace follows the first Enter, so it is the first key of the last name, where there is
  // nothing to take back. It must neither reach into "grace" nor end up in "HOPPER".
  t.TypeLocal("grace\r\bHopp");
  t.TypeExtended(0x4b);  // an arrow key is no part of a name
  t.TypeLocal("er\r");
  // With a node number in front, the lower-case switch still gives a local logon, but one that
  // asks for names instead of taking the sysop's.
  Init({"4", "/s"});
  EXPECT_EQ(4, t.door.caller().nodeNumber);
  EXPECT_EQ("GRACE", t.door.caller().userFirstName);
  EXPECT_EQ("HOPPER", t.door.caller().userLastName);
  EXPECT_TRUE(ScreenHas("Please enter your first name:"));
  // The echo keeps the case as typed, while the stored name is in capitals.
  EXPECT_TRUE(ScreenHas(">grace"));
  EXPECT_TRUE(ScreenHas("Please enter your last name:"));
  EXPECT_FALSE(ScreenHas("Fast-Logon"));
}

TEST_F(DoorInitTest, LocalLogonNamesAreCutAtThirty) {
  // Forty letters go in and thirty are kept. The ten extra ones must not spill into the last name,
  // which gets its own "b" and Enter.
  t.TypeLocal(std::string(40, 'a') + "\rb\r");
  Init({"/L"});
  EXPECT_EQ(std::string(30, 'A'), t.door.caller().userFirstName);
  EXPECT_EQ(1, t.door.caller().nodeNumber);
}

TEST_F(DoorInitTest, LocalLogonWithoutKeysRunsOutOfScript) {
  // No keys are queued, so the name prompt asks for more than the script holds. The harness
  // answers with an exception, which keeps the test from hanging.
  EXPECT_THROW(Init({"/L"}), harness::InputExhausted);
}

TEST_F(DoorInitTest, MaintenanceSwitchRunsAsSystemMaint) {
  for (const char* sw : {"/M", "/list", "/HELP", "/ATTACHLIST"}) {
    // Each switch gets a new door. The names are left at the harness defaults here, so SYSTEM and
    // MAINT have to replace them.
    TestDoor fresh{TestDoorOptions{.minutesAllowed = 0, .nodeNumber = 0}};
    StartDoor(fresh.door, {dir.File("GAME.CTL"), {sw}});
    SCOPED_TRACE(sw);
    EXPECT_TRUE(fresh.door.caller().localMode);
    EXPECT_EQ("SYSTEM", fresh.door.caller().userFirstName);
    EXPECT_EQ("MAINT", fresh.door.caller().userLastName);
    EXPECT_EQ(120, fresh.door.caller().minutesAllowed);
    EXPECT_TRUE(fresh.door.AnsiGraphics());
    EXPECT_NE(std::string::npos, fresh.ScreenText().find("Com port information"));
    EXPECT_EQ("", fresh.Received());
  }
}

TEST_F(DoorInitTest, HelpSwitchListsTheOptionsAndStops) {
  for (const char* sw : {"/?", "?"}) {
    TestDoor fresh;
    try {
      StartDoor(fresh.door, {dir.File("GAME.CTL"), {sw}});
      // FAIL returns from the test at once, so the screen checks below run only after a real stop.
      FAIL() << "no stop";
    } catch (const ProgramEnd& end) {
      // Asking for help is a normal end, hence exit code 0; a start that cannot go on, such as one
      // without its control file, ends with 1.
      EXPECT_EQ(0, end.exitCode);
    }
    const std::string screen = fresh.ScreenText();
    EXPECT_NE(std::string::npos, screen.find("\n\n\n   LumenKit -=- Command Line options\n\n"
                                             "            /L - Local mode\n"
                                             "            /M - Maintenance (optional)\n"
                                             "            /S - Sysop Fast-Logon\n"));
    EXPECT_EQ("", fresh.Received());
  }
}

// No drop file is named, so the caller data in the table is what the harness door already held: an
// empty name, 0 minutes and access level 100. Only the port and the I/O type come from GAME.CTL.
TEST_F(DoorInitTest, CallerStartShowsPortInformationAndTheTitle) {
  dir.Write("GAME.CTL", "INTERNAL\nCOMPORT 2\n");
  Init({});
  EXPECT_FALSE(t.door.caller().localMode);
  const std::string screen = t.ScreenText();
  EXPECT_NE(std::string::npos, screen.find("\nCom port information\n"
                                           "    Baud rate: 38400\n"
                                           "        Local: FALSE\n"
                                           "     Graphics: 3\n"
                                           "    Time left: 0\n"
                                           "     Com Port: 2\n"
                                           "         User:\n"
                                           " Access level: 100\n\n"
                                           "      IO Type: INTERNAL\n"))
      << screen;
  // The pause is counted on the harness clock, so the test can demand exactly one second.
  EXPECT_EQ(1000, t.clock.SleptMilliseconds());
  // The caller sees the colours, then the title.
  EXPECT_EQ(0u, t.Received().find("\x1b[0;37m\x1b[40m\r\nLumen Kit"));
  EXPECT_EQ(1, t.door.caller().nodeNumber);
}

TEST_F(DoorInitTest, CallerWithNoTimeIsStoppedAtTheFirstKey) {
  Init({});
  // A key is ready, so without the time limit ReadKey would simply return it. The start itself
  // succeeds with 0 minutes; the stop comes with the first read.
  t.Type("x");
  EXPECT_THROW(t.door.ReadKey(), ProgramEnd);
  EXPECT_NE(std::string::npos, t.CallerText().find("(*** Time limit exceeded ***)\n\n"));
}

TEST_F(DoorInitTest, MaxTimeCapsTheDropFileButNotANegativeAllowance) {
  dir.Write("GAME.CTL", "MAXTIME 30\n");
  // Edits the caller record before the start, in place of a drop file. The cap then takes the
  // smaller value: 45 against 30 gives 30, and -5 stays -5 because it is already below the cap.
  harness::EditCaller(t.door, [](CallerInfo& edited) { edited.minutesAllowed = 45; });
  Init({});
  EXPECT_EQ(30, t.door.caller().minutesAllowed);
  TestDoor negative;
  harness::EditCaller(negative.door, [](CallerInfo& edited) { edited.minutesAllowed = -5; });
  StartDoor(negative.door, {dir.File("GAME.CTL"), {}});
  EXPECT_EQ(-5, negative.door.caller().minutesAllowed);
}

TEST_F(DoorInitTest, TallScreenAndDefaultColours) {
  dir.Write("GAME.CTL", "43LINE\nFOREGROUND 10\nBACKGROUND 1\n");
  Init({"/S"});
  EXPECT_EQ(50, t.door.screen().rows());
  // One row less than the screen has: the bottom row stays outside the text window.
  EXPECT_EQ(49, t.door.screen().WindowBottom());
  EXPECT_EQ(10, t.door.output().Color());
  EXPECT_EQ(1, t.door.output().Background());
}

TEST_F(DoorInitTest, ScreenIsClearedBeforeTheDefaultColoursAreSet) {
  dir.Write("GAME.CTL", "FOREGROUND 14\nBACKGROUND 1\n");
  Init({});
  // Untouched cells keep the colours the screen was cleared in; new text is yellow on blue.
  EXPECT_EQ(0x07, t.door.screen().At(22, 80).attribute);
  // An attribute byte holds the background in its high half and the foreground in its low half: 1
  // * 16 + 14 = 0x1E. The untouched cell above has 0x07, light grey on black.
  EXPECT_EQ(0x1E, t.door.screen().At(2, 1).attribute);
}

TEST_F(DoorInitTest, MissingControlFileStops) {
  // The full path is kept because the message repeats the name exactly as it was passed in.
  const std::string name = dir.File("NOPE.CTL");
  try {
    StartDoor(t.door, {name, {"/S"}});
    FAIL() << "no stop";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(1, end.exitCode);
  }
  EXPECT_NE(std::string::npos, t.ScreenText().find("Configuration file, " + name + ", is missing!"));
  EXPECT_EQ(std::vector<std::string>{"Configuration file, " + name + ", is missing!"}, t.terminal.notices());
  // The log is written to the game directory even though the control file is missing, with a dash
  // where the node number would stand.
  EXPECT_NE(std::string::npos, dir.Read("VANTREL.LOG").find("node -: kit stop: Configuration file, " + name + ", is missing!\n"));
}

// A start by a BBS: the drop file comes from the game directory through /DROP:.
class HandOverTest : public DoorInitTest {
 protected:
  void Start(const std::string& controlKeys, std::vector<std::string> args) {
    dir.Write("GAME.CTL", controlKeys);
    // Appended last, so a node number or other positional values given by the test keep their
    // places at the front.
    args.push_back("/DROP:" + dir.path().string());
    Init(args);
  }
  // Output to the caller once the kit has opened the line.
  std::string Opened() const { return opened_ == nullptr ? "" : opened_->Received(); }
  // Call this before Start, which hands the opener on to StartDoor. With false the opener still
  // records the call but returns a null port, as when a line cannot be opened.
  void OpenerGives(bool port) {
    opener = [this, port](const DoorConfig& config, const CallerInfo& caller) {
      seenConfig_ = config;
      seenCaller_ = caller;
      ++opens_;
      auto made = port ? std::make_unique<harness::ScriptedPort>() : nullptr;
      // The raw pointer is taken before ownership moves to the door, so it is valid only as long
      // as the door keeps that port.
      opened_ = made.get();
      return std::unique_ptr<CallerPort>(std::move(made));
    };
  }

  harness::ScriptedPort* opened_ = nullptr;
  DoorConfig seenConfig_;
  CallerInfo seenCaller_;
  // Tells an opener that was not called from one that returned nothing; opened_ is null in both
  // cases.
  int opens_ = 0;
};

TEST_F(HandOverTest, QuickOnNodeTwoReadsDorinfo2InEitherCase) {
  // The node number 2 selects the 2 in the file name, and the name is in lower case to prove the
  // search ignores case. The file allows 45 minutes, which MAXTIME 30 cuts to 30.
  dir.Write("dorinfo2.def", "Board\r\nSy\r\nSop\r\nCOM2\r\n19200 BAUD,N,8,1\r\n0\r\nJane\r\nDoe\r\nTown\r\n1\r\n40\r\n45\r\n");
  Start("BBSTYPE QUICK\nCOLOR1\nMAXTIME 30\n", {"2"});
  const CallerInfo& c = t.door.caller();
  EXPECT_EQ(2, c.nodeNumber);
  EXPECT_EQ("JANE", c.userFirstName);
  EXPECT_EQ("DOE", c.userLastName);
  EXPECT_EQ(19200, c.baudRate);
  EXPECT_EQ(3, c.graphicsLevel);
  EXPECT_EQ(30, c.minutesAllowed);
  EXPECT_FALSE(c.localMode);
  EXPECT_EQ(2, t.door.config().comPort);
  // The port table shows the name as the drop file spells it, although the caller record holds it
  // in capitals.
  EXPECT_TRUE(ScreenHas("    Baud rate: 19200\n        Local: FALSE\n     Graphics: 3\n    Time left: 30\n"
                        "     Com Port: 2\n         User: Jane Doe\n Access level: 40\n"));
}

TEST_F(HandOverTest, EditTakesPortSpeedAndMinutesFromTheCommandLine) {
  // For this type the first number is the port and not the node: 2 becomes COM2, 9600 the speed,
  // and 45 minutes are capped to 30. The node therefore falls back to 1.
  Start("BBSTYPE EDIT\nMAXTIME 30\n", {"2", "9600", "45"});
  EXPECT_EQ(2, t.door.config().comPort);
  EXPECT_EQ(9600, t.door.caller().baudRate);
  EXPECT_EQ(30, t.door.caller().minutesAllowed);
  EXPECT_EQ(1, t.door.caller().nodeNumber);
  EXPECT_EQ(255, t.door.caller().accessLevel);
}

TEST_F(HandOverTest, MissingDropFileStopsWithItsMessage) {
  struct Case {
    const char* type;
    const char* message;
  };
  // Each \a stands for one bell. The 7 on the command line below explains DORINFO7; the other
  // types look for a fixed name.
  for (const Case& k : {Case{"QUICK", "\a\aCan't open DORINFO7.DEF\a\a"},
                        Case{"PCB12", "\a\a\aCan't read system file PCBOARD.SYS\a\a\a"},
                        Case{"PCB14", "...Unable to open PCBoard.Sys file..."},
                        Case{"WWIV", "Opening file \"Chain.txt\"\n\a\aError in opening \"Chain.txt\""},
                        Case{"PHOENIX", "Opening file \"info.bbs\"\n\a\aError in opening \"info.bbs\""},
                        Case{"WILDCAT", "\a\aError in opening \"Callinfo.bbs\""},
                        Case{"DOOR32", "\a\aError in opening \"door32.sys\""},
                        Case{"DOORSYS", "\a\aError in opening \"door.sys\""}}) {
    SCOPED_TRACE(k.type);
    TestDoor fresh;
    dir.Write("GAME.CTL", std::string("BBSTYPE ") + k.type + "\n");
    try {
      StartDoor(fresh.door, {dir.File("GAME.CTL"), {"7", "/drop:" + dir.path().string()}});
      ADD_FAILURE() << "no stop";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(1, end.exitCode);
    }
    // There must be exactly one notice, and the assertion guards the notices()[0] below.
    ASSERT_EQ(1u, fresh.terminal.notices().size());
    std::string text = k.message;
    // The erase count is the number of bells expected on the terminal, for example 4 for QUICK and
    // 0 for PCB14. The remaining text is matched on the screen, and its last line alone goes into
    // the notice.
    const auto bells = std::erase(text, '\a');
    EXPECT_NE(std::string::npos, fresh.ScreenText().find(text + "\n")) << fresh.ScreenText();
    // Standard error gets the message itself and where the file was looked for.
    EXPECT_EQ(text.substr(text.rfind('\n') + 1) + " (looked in " + dir.path().string() + ")",
              fresh.terminal.notices()[0]);
    EXPECT_EQ(static_cast<int>(bells), fresh.terminal.Bells());
    EXPECT_EQ("", fresh.Received());
  }
}

TEST_F(HandOverTest, ShortPcboardRecordIsAFatalReadError) {
  // One byte short of the 128-byte record. The file exists, so this is a read error with its own
  // exception type and not the stop for a missing file.
  dir.Write("pcboard.sys", std::string(127, ' '));
  try {
    Start("BBSTYPE PCB12\n", {});
    FAIL() << "no error";
  } catch (const FatalFileError& e) {
    EXPECT_NE(std::string::npos, e.file().find("pcboard.sys"));
  }
}

TEST_F(HandOverTest, NewPcboardShowsWhatItRead) {
  // Blanks fill the record, so the fields not set below read as padding. Offsets count from 0.
  std::string record(128, ' ');
  record.replace(18, 5, "2400 ");
  record.replace(25, 4, "EVE ");
  record[109] = 20;
  // The minutes are a two-byte number, low byte first: 20 + 0 * 256 = 20. Left as a blank, this
  // byte would make it 20 + 32 * 256 = 8212.
  record[110] = 0;
  record[125] = '1';
  dir.Write("PCBOARD.SYS", record);
  Start("BBSTYPE PCB14\n", {});
  EXPECT_TRUE(ScreenHas("      Port:1 - 1\n      Baud:2400 - 2400 Err:0\n  Time Left:20\n"));
  EXPECT_EQ("EVE", t.door.caller().userFirstName);
}

TEST_F(HandOverTest, TheOpenedLineCarriesTheCaller) {
  // The first line selects a telnet socket, the second gives its handle, 9, and the last gives
  // node 3.
  dir.Write("DOOR32.SYS", "2\n9\n115200\nBBS\n1\nSam Socket\nsam\n10\n50\n1\n3\n");
  OpenerGives(true);
  Start("BBSTYPE DOOR32\n", {});
  EXPECT_EQ(1, opens_);
  EXPECT_EQ(CallerLink::kTelnetSocket, seenCaller_.link);
  EXPECT_EQ(9, seenCaller_.socketHandle);
  EXPECT_EQ(3, t.door.caller().nodeNumber);
  EXPECT_EQ("SAM", t.door.caller().userFirstName);
  // The door now uses the very port the opener made. The harness's original port gets nothing, as
  // the empty Received() below confirms.
  EXPECT_EQ(t.door.port(), opened_);
  EXPECT_EQ(0u, Opened().find("\x1b[0;37m\x1b[40m\r\nLumen Kit"));
  EXPECT_EQ("", t.Received());
  EXPECT_FALSE(ScreenHas("Fossil was not initialized"));
}

TEST_F(HandOverTest, ALineThatDoesNotOpenWarnsOnlyForTheFossil) {
  dir.Write("door.sys", "COM1:\r\n2400\r\n8\r\n1\r\n");
  // The opener reports failure with a null port.
  OpenerGives(false);
  // The door could not serve the caller at all: it says so and ends with a failure.
  try {
    Start("BBSTYPE DOORSYS\n", {});
    FAIL() << "no stop";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(1, end.exitCode);
  }
  EXPECT_TRUE(ScreenHas("\n\nFossil was not initialized properly! You should change to INTERNAL\n"
                        "communications routines.\n"));
  // Nothing but this notice is expected; the hint about the fossil driver belongs to the screen
  // alone.
  EXPECT_EQ((std::vector<std::string>{"The caller's line could not be opened (serial line COM1 at 2400)."}),
            t.terminal.notices());

  // The second door has INTERNAL set, so the start still ends but the advice to change to INTERNAL
  // would be pointless and must not appear. Here /DROP: names the file itself instead of its
  // directory.
  TestDoor internal;
  dir.Write("GAME.CTL", "BBSTYPE DOORSYS\nINTERNAL\n");
  EXPECT_THROW(StartDoor(internal.door, {dir.File("GAME.CTL"), {"/DROP:" + dir.File("door.sys")}, 255,
                                         [](const DoorConfig&, const CallerInfo&) { return nullptr; }}),
               ProgramEnd);
  EXPECT_EQ(std::string::npos, internal.ScreenText().find("Fossil"));
}

TEST_F(HandOverTest, LocalCallsOpenNoLine) {
  dir.Write("door32.sys", "0\n0\n0\nBBS\n1\nLo Cal\n");
  // The opener could deliver a port, so a count of zero shows that a local call does not even ask
  // for one.
  OpenerGives(true);
  Start("BBSTYPE DOOR32\n", {});
  EXPECT_TRUE(t.door.caller().localMode);
  EXPECT_EQ(0, opens_);
}

TEST_F(HandOverTest, StdioSwitchPutsTheCallerOnStandardIo) {
  dir.Write("door32.sys", "0\n0\n0\nBBS\n1\nIo Caller\n");
  OpenerGives(true);
  // The drop file starts with 0, as for a local call. The switch outranks that: the caller counts
  // as remote and the opener is called once, with the stdio link.
  Start("BBSTYPE DOOR32\n", {"/stdio"});
  EXPECT_FALSE(t.door.caller().localMode);
  EXPECT_EQ(1, opens_);
  EXPECT_EQ(CallerLink::kStdio, seenCaller_.link);
}

// The switch stands over GAME.CTL's BBSTYPE; a caller on a socket or on standard I/O
// is not told about serial lines and FOSSIL drivers, as one on a serial line is.
TEST_F(HandOverTest, BbsTypeSwitchOverridesTheControlFileAndSocketCallersGetNoSerialLine) {
  dir.Write("door32.sys", "2\n0\n38400\nBBS\n1\nSo Cket\n");
  OpenerGives(true);
  // Only door32.sys exists in the directory. Had QUICK from the control file been used, the start
  // would have stopped over a missing DORINFO file.
  Start("BBSTYPE QUICK\n", {"/stdio", "/bbstype:DOOR32"});
  EXPECT_EQ(BbsType::kDoor32, t.door.config().bbsType);
  EXPECT_EQ("SO", t.door.caller().userFirstName);
  EXPECT_NE(std::string::npos, Opened().find("Lumen Kit")) << Opened();
  EXPECT_EQ(std::string::npos, Opened().find("FOSSIL")) << Opened();
}

TEST_F(HandOverTest, ASerialCallerHearsOfFossilAndABadBbsTypeSwitchStops) {
  dir.Write("dorinfo1.def", "Board\r\nSy\r\nSop\r\nCOM1\r\n19200 BAUD,N,8,1\r\n0\r\nJane\r\nDoe\r\nTown\r\n1\r\n40\r\n45\r\n");
  OpenerGives(true);
  // Neither the control file nor the switch sets INTERNAL, so this COM1 caller is one who should
  // see the FOSSIL text.
  Start("BBSTYPE WWIV\n", {"1", "/BBSTYPE:QUICK"});
  EXPECT_NE(std::string::npos, Opened().find("FOSSIL")) << Opened();
  EXPECT_THROW(Start("", {"/BBSTYPE:NOSUCH"}), ProgramEnd);
}

// The switch counts in any letter case and at any position, but a local switch beside it wins in
// either order.
TEST(CallerOnStdio, OnlyForACallerStart) {
  EXPECT_TRUE(CallerOnStdio({"/STDIO"}));
  EXPECT_TRUE(CallerOnStdio({"2", "/stdio"}));
  EXPECT_TRUE(CallerOnStdio({"/Stdio", "/DROP:/tmp"}));
  EXPECT_FALSE(CallerOnStdio({}));
  EXPECT_FALSE(CallerOnStdio({"/STDIO", "/L"}));
  EXPECT_FALSE(CallerOnStdio({"/S", "/STDIO"}));
}

}  // namespace
}  // namespace doorkit

namespace doorkit {
namespace {

class StartTest : public testing::Test {
 protected:
  void Start(harness::TestDoor& door, const std::string& keys, std::vector<std::string> args) {
    dir.Write("GAME.CTL", keys);
    args.push_back("/DROP:" + dir.path().string());
    const PortOpener opener = [&door](const DoorConfig&, const CallerInfo&) {
      auto port = std::make_unique<harness::ScriptedPort>();
      // Empties the harness's own port, so that what it holds afterwards was sent after the line
      // was opened.
      door.port.ClearReceived();
      opened = port.get();
      return std::unique_ptr<CallerPort>(std::move(port));
    };
    StartDoor(door.door, {dir.File("GAME.CTL"), std::move(args), highestNode, opener});
  }
  // Static because the opener captures only the door, not the fixture. It points into a port owned
  // by the last door that opened one, so read it while that door exists.
  static inline harness::ScriptedPort* opened = nullptr;
  std::uint8_t highestNode = 255;
  harness::TempGameDir dir{false};
};

// A node the game has no record for is refused before anything is written.
TEST_F(StartTest, NodesOutsideOneToEightAreRefused) {
  struct Case {
    const char* name;
    const char* controlKeys;
    const char* dropName;
    std::string drop;
    std::vector<std::string> args;
    // The node expected in the message. For "-1" it is 255, since a node is an unsigned byte and
    // 256 - 1 = 255.
    int node;
  };
  // The node reaches the start by a different way in each case: the command line, the fourth line
  // of DOOR.SYS, the last line of DOOR32.SYS, and a local logon.
  const Case cases[] = {
      {"DORINFO9", "BBSTYPE QUICK\n", "DORINFO9.DEF",
       "BBS\nA\nB\nCOM1\n2400 BAUD,N,8,1\n0\nJOE\nCALLER\nX\n1\n10\n30\n", {"9"}, 9},
      {"DOOR.SYS 12", "BBSTYPE DOORSYS\n", "DOOR.SYS", "COM1:\n2400\n8\n12\n", {}, 12},
      {"DOOR32.SYS 9", "BBSTYPE DOOR32\n", "DOOR32.SYS", "1\n1\n2400\nBBS\n1\nJoe Caller\njoe\n10\n30\n1\n9\n", {}, 9},
      {"-1 /L", "", "unused", "", {"-1", "/L"}, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness::TestDoor t;
    highestNode = 8;
    // Only the /L case prompts for names; the others leave these keys unread.
    t.TypeLocal("Joe\rLocal\r");
    dir.Write(c.dropName, c.drop);
    try {
      Start(t, c.controlKeys, c.args);
      ADD_FAILURE() << "not refused";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(1, end.exitCode);
    }
    const std::string line = "Node " + std::to_string(c.node) +
                             " is not one of this game's nodes (1 to 8); returning to the BBS.";
    EXPECT_EQ(std::vector<std::string>{line}, t.terminal.notices());
    EXPECT_NE(std::string::npos, t.ScreenText().find(line));
    // The -1 case is local and opens no line, so there is no caller to tell, and opened still
    // points to the port of the case before.
    if (c.args.empty() || c.args[0] != "-1") {
      EXPECT_NE(std::string::npos, opened->Received().find(line + "\r\n")) << "the caller is told";
    }
    EXPECT_NE(std::string::npos, dir.Read("VANTREL.LOG").find("kit stop: " + line));
  }
  // The highest node is still 8 here, and 8 itself must be accepted: the range includes its upper
  // end.
  harness::TestDoor eight;
  dir.Write("DOOR.SYS", "COM1:\n2400\n8\n8\n");
  EXPECT_NO_THROW(Start(eight, "BBSTYPE DOORSYS\n", {}));
}

TEST_F(StartTest, TheLogHoldsTheCallsStartAndEnd) {
  harness::TestDoor t;
  dir.Write("door32.sys", "2\n7\n38400\nBBS\n1\nSam Socket\nsam\n10\n30\n1\n3\n");
  Start(t, "BBSTYPE DOOR32\n", {});
  // Closing the port is what ends the call and writes the second log line, so it must come before
  // the log is read.
  t.door.ClosePort();
  const std::string log = dir.Read("VANTREL.LOG");
  EXPECT_NE(std::string::npos, log.find(" node 3: call start: SAM SOCKET, telnet socket 7\n")) << log;
  EXPECT_NE(std::string::npos, log.find(" node 3: call end: quit\n")) << log;
  // The last digit of the seconds is left open, because pauses during the start move the harness
  // clock on.
  EXPECT_EQ(0u, log.find("2024-01-10 10:00:0")) << "dated";
}

TEST_F(StartTest, BadNumbersAreReportedAndTheCallGoesOn) {
  harness::TestDoor t;
  dir.Write("door32.sys", "2\n7\n38400\nBBS\n1\nSam Socket\nsam\n10\n45\n1\n3\n");
  // The tab checks that a key and its value may be parted by something other than a blank. The
  // unreadable MAXTIME sets no cap, so the 45 minutes of the drop file stand.
  Start(t, "BBSTYPE\tDOOR32\nMAXTIME thirty\n", {});
  EXPECT_EQ(45, t.door.caller().minutesAllowed) << "MAXTIME kept its default";
  const std::string report = dir.File("GAME.CTL") +
                             " line 2: \"MAXTIME thirty\": the value is not a number; MAXTIME keeps its setting";
  EXPECT_EQ(std::vector<std::string>{report}, t.terminal.notices());
  EXPECT_NE(std::string::npos, dir.Read("VANTREL.LOG").find(report));
}

TEST_F(StartTest, Utf8BySwitchByKeyOrByTheTerminalsAnswer) {
  dir.Write("door32.sys", "2\n7\n38400\nBBS\n1\nSam Socket\nsam\n10\n45\n1\n3\n");
  {
    harness::TestDoor t;
    Start(t, "BBSTYPE DOOR32\n", {"/utf8"});
    EXPECT_TRUE(t.door.caller().utf8);
  }
  {
    harness::TestDoor t;
    Start(t, "BBSTYPE DOOR32\n", {});
    EXPECT_FALSE(t.door.caller().utf8) << "CP437 unless asked";
  }
  {
    harness::TestDoor t;
    Start(t, "BBSTYPE DOOR32\nUTF8 ON\n", {});
    EXPECT_TRUE(t.door.caller().utf8);
  }
  struct Answer {
    const char* reply;
    bool utf8;
  };
  // The replies are cursor reports, row then column. The probe sends the three bytes E2 94 80 from
  // column 1: a UTF-8 terminal draws one character and reports column 2, while a CP437 one draws
  // three and reports column 4.
  for (const Answer& a : {Answer{"\x1b[5;2R", true}, Answer{"\x1b[5;4R", false}}) {
    harness::TestDoor t;
    dir.Write("GAME.CTL", "BBSTYPE DOOR32\nUTF8 AUTO\n");
    harness::ScriptedPort* line = nullptr;
    const PortOpener opener = [&](const DoorConfig&, const CallerInfo&) {
      auto port = std::make_unique<harness::ScriptedPort>();
      // The answer is queued before the door asks, so the probe finds it without waiting. Start
      // cannot be used here, as its opener queues nothing.
      port->Type(a.reply);
      line = port.get();
      return std::unique_ptr<CallerPort>(std::move(port));
    };
    StartDoor(t.door, {dir.File("GAME.CTL"), {"/DROP:" + dir.path().string()}, 255, opener});
    SCOPED_TRACE(a.reply);
    EXPECT_EQ(a.utf8, t.door.caller().utf8);
    EXPECT_EQ(0u, line->Received().find("\r\xE2\x94\x80\x1b[6n\r\x1b[K"));
    EXPECT_FALSE(t.door.KeyWaiting()) << "the answer is no key";
  }
}

}  // namespace
}  // namespace doorkit
