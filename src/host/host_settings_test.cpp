/*
 * Checks the HOST.CTL reader at two levels: single lines through ApplyHostLine, then whole files
 * through ReadHostSettings. The line test runs a table of accepted and refused lines, then applies
 * several lines to one object and looks at the fields. The file test compares a supplied HOST.CTL
 * with the built-in defaults and then reads a bad file and a missing one.
 */
#include "host/host_settings.h"

#include <gtest/gtest.h>

#include "testing/temp_game_dir.h"

namespace host {
namespace {

TEST(HostSettings, LinesSetTheirKeysAndBadValuesAreRefused) {
  struct Case {
    const char* line;
    bool ok;
  };
  const Case cases[] = {
      {"; a comment", true},         {"", true},
      {"TELNETPORT 23", true},       {"telnetport 70000", false},
      {"SSHADDRESS ::", true},       {"SSHADDRESS localhost", false},
      {"RLOGINALLOW 192.0.2.10 ABC", true}, {"RLOGINALLOW", false},
      {"RLOGINALLOW 192.0.2.10", false},  {"RLOGINALLOW 192.0.2.10 A-B", false},
      {"RLOGINALLOW 192.0.2.10 ABCDEFGHI", false}, {"RLOGINALLOW 192.0.2.10 ABC SIDEWAYS", false},
      {"REGISTER OFF", true},          {"REGISTER maybe", false},
      {"TRUSTPROXY 127.0.0.1", true},  {"TRUSTPROXY proxy", false},
      {"PENALTYEXEMPT ::1", true},     {"PENALTYSECONDS 0", true},
      {"CALLMINUTES 0", false},      {"CALLMINUTES 30x", false},
      {"MAXPERADDRESS 2", true},     {"BOARDNAME The Quiet Moon", true},
      {"LOGFILE", false},            {"TELNETPROT 23", false},
      {"GAME rim games/rim The Outer Rim", true}, {"GAME RIM games/rim", false},
      {"GAME R-1 games/rim Rim", false}, {"GAME", false},
  };
  for (const Case& c : cases) {
    // Fresh settings for each case keep the earlier `GAME rim` from turning a later GAME line into
    // a duplicate, so `GAME RIM games/rim` can fail only for its missing title.
    HostSettings settings;
    std::string error;
    EXPECT_EQ(c.ok, ApplyHostLine(settings, c.line, error)) << c.line;
    // `error` has to be filled exactly when the line is refused.
    EXPECT_EQ(c.ok, error.empty()) << c.line;
  }
  HostSettings games;
  std::string why;
  // The doubled blank before the title and the one after it must both disappear.
  ASSERT_TRUE(ApplyHostLine(games, "GAME rim games/rim  The Outer Rim ", why));
  EXPECT_EQ((GameEntry{"RIM", "games/rim", "The Outer Rim"}), games.games.at(0));
  EXPECT_FALSE(ApplyHostLine(games, "GAME Rim other Another", why)) << "a code twice";
  HostSettings settings;
  std::string error;
  for (const char* line : {"TELNETPORT 23", "SSHADDRESS ::", "RLOGINALLOW 192.0.2.10 abc",
                           "RLOGINALLOW 192.0.2.11 DEF passwordfirst", "BOARDNAME The Quiet Moon", "CALLMINUTES 45",
                           "REGISTER OFF"})
    ASSERT_TRUE(ApplyHostLine(settings, line, error)) << line;
  // A port line leaves the default address in place, and the SSHADDRESS line leaves port 2222.
  EXPECT_EQ((Endpoint{"127.0.0.1", 23}), settings.telnet);
  EXPECT_EQ((Endpoint{"::", 2222}), settings.ssh);
  EXPECT_EQ(0, settings.rlogin.port) << "rlogin stays off";
  EXPECT_EQ((std::vector<RloginBoard>{{"192.0.2.10", "ABC", false}, {"192.0.2.11", "DEF", true}}), settings.rloginAllow);
  EXPECT_FALSE(settings.registration);
  EXPECT_EQ("The Quiet Moon", settings.boardName);
  EXPECT_EQ(45, settings.callMinutes);
}

TEST(HostSettings, TheShippedFileReadsAsTheDefaultsAndABadLineIsNamed) {
  harness::TempGameDir dir;
  HostSettings shipped;
  std::string error;
  ASSERT_TRUE(ReadHostSettings(dir.File("HOST.CTL"), shipped, error)) << error;
  const HostSettings defaults;
  EXPECT_EQ(defaults.telnet, shipped.telnet);
  EXPECT_EQ(defaults.ssh, shipped.ssh);
  EXPECT_EQ(defaults.rlogin, shipped.rlogin);
  EXPECT_EQ(defaults.callMinutes, shipped.callMinutes);
  EXPECT_EQ(defaults.accountsFile, shipped.accountsFile);
  EXPECT_TRUE(shipped.rloginAllow.empty());

  dir.Write("BAD.CTL", "TELNETPORT 23\r\nMAXLOGINS lots\r\n");
  HostSettings bad;
  EXPECT_FALSE(ReadHostSettings(dir.File("BAD.CTL"), bad, error));
  EXPECT_NE(std::string::npos, error.find("line 2")) << error;

  HostSettings missing;
  // `error` still holds the text of the bad file here, so only the result and the defaults are
  // checked.
  EXPECT_TRUE(ReadHostSettings(dir.File("NONE.CTL"), missing, error));
  EXPECT_EQ(defaults.telnet, missing.telnet);
}

}  // namespace
}  // namespace host
