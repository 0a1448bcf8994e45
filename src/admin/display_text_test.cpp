// Game text on the sysop's terminal, and the names the tool shows.
#include <gtest/gtest.h>

#include "admin/display_text.h"
#include "admin/game_names.h"

namespace admin {
namespace {

TEST(AdminText, Cp437AndUtf8BothWays) {
  EXPECT_EQ("Caf\xc3\xa9", Utf8FromCp437("Caf\x82"));
  // A name can never carry an escape sequence to the terminal.
  EXPECT_EQ(std::string::npos, Utf8FromCp437("\x1b[2J").find('\x1b'));
  EXPECT_EQ("Caf\x82", Cp437FromUtf8("Caf\xc3\xa9").value());
  for (const char* bad : {"\xe2\x82\xac", "\xc3", "\xff", "tab\there", "\x1b"})
    EXPECT_FALSE(Cp437FromUtf8(bad)) << bad;
  EXPECT_EQ("Cafe      |", Column("Cafe", 10) + "|");
  EXPECT_EQ("Caf\xc3\xa9 |", Column("Caf\xc3\xa9", 5) + "|");
  EXPECT_EQ("Long", Column("Longer", 4));
}

TEST(AdminText, Numbers) {
  EXPECT_EQ(42, ParseComp("42").value());
  EXPECT_EQ(-7, ParseComp("-7").value());
  EXPECT_EQ(7, ParseComp("+7").value());
  for (const char* bad : {"", "4 2", "1e3", "x", "99999999999999999999", "-"})
    EXPECT_FALSE(ParseComp(bad)) << bad;
}

TEST(AdminText, NamesOfStoredNumbers) {
  EXPECT_EQ("Engines", DeviceName(1));
  EXPECT_EQ("Planet Screens", DeviceName(17));
  EXPECT_EQ("kind 99", DeviceName(99));
  EXPECT_EQ("Charge Toll", DroneProgramName(3));
  EXPECT_EQ("program 0", DroneProgramName(0));
}

}  // namespace
}  // namespace admin
