#include <gtest/gtest.h>

#include "doorkit/program_end.h"
#include "testing/harness.h"

namespace doorkit {
namespace {

using harness::TestDoor;
using harness::TestDoorOptions;

class DoorInitTest : public testing::Test {
 protected:
  DoorInitTest() { dir.Write("GAME.CTL", "; kit keys\nSYSOPFIRST Ada\nSYSOPLAST Lovelace\n"); }
  void Init(std::vector<std::string> args) { t.door.DoorInit(dir.File("GAME.CTL"), args); }
  bool ScreenHas(const std::string& text) const { return t.ScreenText().find(text) != std::string::npos; }

  harness::TempGameDir dir{false};
  TestDoor t{TestDoorOptions{.firstName = "", .lastName = "", .minutesAllowed = 0, .nodeNumber = 0}};
};

TEST_F(DoorInitTest, SysopFastLogonTakesTheSysopNames) {
  Init({"/S"});
  const CallerInfo& c = t.door.caller;
  EXPECT_TRUE(c.localMode);
  EXPECT_EQ("ADA", c.userFirstName);
  EXPECT_EQ("LOVELACE", c.userLastName);
  EXPECT_EQ(3, c.graphicsLevel);
  EXPECT_EQ(120, c.minutesAllowed);
  EXPECT_EQ(255, c.accessLevel);
  EXPECT_EQ(1, c.nodeNumber);
  EXPECT_TRUE(t.door.ansiGraphics);
  EXPECT_TRUE(t.door.pagePause);
  EXPECT_TRUE(t.door.stackingEnabled);
  EXPECT_TRUE(ScreenHas("Local mode operation enabled."));
  EXPECT_TRUE(ScreenHas("Sysop Fast-Logon. Assuming user name of : ADA LOVELACE"));
  EXPECT_TRUE(ScreenHas("Lumen Kit"));
  EXPECT_EQ("", t.Received());
}

TEST_F(DoorInitTest, NodeBeforeSwitchPromptsForNames) {
  t.TypeLocal("grace\r\bHopp");
  t.TypeExtended(0x4b);  // an arrow key is no part of a name
  t.TypeLocal("er\r");
  Init({"4", "/s"});
  EXPECT_EQ(4, t.door.caller.nodeNumber);
  EXPECT_EQ("GRACE", t.door.caller.userFirstName);
  EXPECT_EQ("HOPPER", t.door.caller.userLastName);
  EXPECT_TRUE(ScreenHas("Please enter your first name:"));
  EXPECT_TRUE(ScreenHas(">grace"));
  EXPECT_TRUE(ScreenHas("Please enter your last name:"));
  EXPECT_FALSE(ScreenHas("Fast-Logon"));
}

TEST_F(DoorInitTest, LocalLogonNamesAreCutAtThirty) {
  t.TypeLocal(std::string(40, 'a') + "\rb\r");
  Init({"/L"});
  EXPECT_EQ(std::string(30, 'A'), t.door.caller.userFirstName);
  EXPECT_EQ(1, t.door.caller.nodeNumber);
}

TEST_F(DoorInitTest, LocalLogonWithoutKeysRunsOutOfScript) {
  EXPECT_THROW(Init({"/L"}), harness::InputExhausted);
}

TEST_F(DoorInitTest, MaintenanceSwitchRunsAsSystemMaint) {
  for (const char* sw : {"/M", "/list", "/HELP", "/ATTACHLIST"}) {
    TestDoor fresh{TestDoorOptions{.minutesAllowed = 0, .nodeNumber = 0}};
    fresh.door.DoorInit(dir.File("GAME.CTL"), {sw});
    SCOPED_TRACE(sw);
    EXPECT_TRUE(fresh.door.caller.localMode);
    EXPECT_EQ("SYSTEM", fresh.door.caller.userFirstName);
    EXPECT_EQ("MAINT", fresh.door.caller.userLastName);
    EXPECT_EQ(120, fresh.door.caller.minutesAllowed);
    EXPECT_TRUE(fresh.door.ansiGraphics);
    EXPECT_NE(std::string::npos, fresh.ScreenText().find("Com port information"));
    EXPECT_EQ("", fresh.Received());
  }
}

TEST_F(DoorInitTest, HelpSwitchListsTheOptionsAndStops) {
  for (const char* sw : {"/?", "?"}) {
    TestDoor fresh;
    try {
      fresh.door.DoorInit(dir.File("GAME.CTL"), {sw});
      FAIL() << "no stop";
    } catch (const ProgramEnd& end) {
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

TEST_F(DoorInitTest, CallerStartShowsPortInformationAndTheTitle) {
  dir.Write("GAME.CTL", "INTERNAL\nCOMPORT 2\n");
  Init({});
  EXPECT_FALSE(t.door.caller.localMode);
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
  EXPECT_EQ(1000, t.clock.SleptMilliseconds());
  // The caller sees the colours, then the title.
  EXPECT_EQ(0u, t.Received().find("\x1b[0;37m\x1b[40m\r\nLumen Kit"));
  EXPECT_EQ(1, t.door.caller.nodeNumber);
}

TEST_F(DoorInitTest, CallerWithNoTimeIsStoppedAtTheFirstKey) {
  Init({});
  t.Type("x");
  EXPECT_THROW(t.door.ReadKey(), ProgramEnd);
  EXPECT_NE(std::string::npos, t.CallerText().find("(*** Time limit exceeded ***)\n\n"));
}

TEST_F(DoorInitTest, MaxTimeCapsTheDropFileButNotANegativeAllowance) {
  dir.Write("GAME.CTL", "MAXTIME 30\n");
  t.door.caller.minutesAllowed = 45;
  Init({});
  EXPECT_EQ(30, t.door.caller.minutesAllowed);
  TestDoor negative;
  negative.door.caller.minutesAllowed = -5;
  negative.door.DoorInit(dir.File("GAME.CTL"), {});
  EXPECT_EQ(-5, negative.door.caller.minutesAllowed);
}

TEST_F(DoorInitTest, TallScreenAndDefaultColours) {
  dir.Write("GAME.CTL", "43LINE\nFOREGROUND 10\nBACKGROUND 1\n");
  Init({"/S"});
  EXPECT_EQ(50, t.door.screen().rows());
  EXPECT_EQ(49, t.door.screen().WindowBottom());
  EXPECT_EQ(10, t.door.currentColor);
  EXPECT_EQ(1, t.door.currentBackground);
}

TEST_F(DoorInitTest, MissingControlFileStops) {
  const std::string name = dir.File("NOPE.CTL");
  EXPECT_THROW(t.door.DoorInit(name, {"/S"}), ProgramEnd);
  EXPECT_NE(std::string::npos, t.ScreenText().find("Configuration file, " + name + ", is missing!"));
}

}  // namespace
}  // namespace doorkit
