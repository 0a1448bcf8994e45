/*
 * Checks how codes are taken from what boards and browsers send, and that the galaxies made from
 * settings are found by them.
 */
#include "host/galaxy.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(Galaxy, CodesComeFromTheRloginTerminalTypeAndThePagesQuery) {
  // The prefix counts in any case but only at the very start. The last entry is cut to nine
  // characters, one more than a code may have.
  const std::pair<const char*, const char*> terminals[] = {
      {"xtrn=RIM", "RIM"}, {"XTRN=core/38400", "core"}, {"xtrn=", ""},       {"xtrn/9600", ""},
      {"ansi/38400", ""},  {"", ""},                      {"vt100xtrn=A", ""}, {"xtrn=ABCDEFGHIJKL", "ABCDEFGHI"}};
  for (const auto& [terminal, code] : terminals) EXPECT_EQ(code, XtrnCode(terminal)) << terminal;
  // Empty pairs are skipped, the first "game" wins, and a name that merely ends in "game" does not
  // count.
  const std::pair<const char*, const char*> targets[] = {
      {"/play?game=RIM", "RIM"}, {"/play?x=1&game=core", "core"}, {"/play", ""}, {"/play?game=", ""},
      {"/play?xgame=RIM", ""},   {"/play?&&game=A&game=B", "A"},  {"/play?", ""}};
  for (const auto& [target, code] : targets) EXPECT_EQ(code, GameParameter(target)) << target;

  HostSettings settings;
  // One directory is relative to the host's and one absolute, so both ways of joining the paths
  // are covered.
  settings.games = {{"RIM", ".", "The Rim"}, {"CORE", "/srv/core", "The Core"}};
  const Galaxies galaxies = MakeGalaxies(settings, "/srv/host");
  ASSERT_EQ(2u, galaxies.size());
  EXPECT_EQ("/srv/host", galaxies[0]->directory);
  EXPECT_EQ("/srv/core", galaxies[1]->directory);
  EXPECT_EQ(galaxies[1].get(), FindGalaxy(galaxies, "core"));
  // A code of nine letters is no galaxy's, so the menu shows.
  EXPECT_EQ(nullptr, FindGalaxy(galaxies, XtrnCode("xtrn=RIMRIMRIM")));
  EXPECT_EQ(nullptr, FindGalaxy(galaxies, ""));
  // Settings without games still give one galaxy, in the host's own directory.
  EXPECT_EQ("/srv/host", MakeGalaxies(HostSettings{}, "/srv/host").at(0)->directory);
}

}  // namespace
}  // namespace host
