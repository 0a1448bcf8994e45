// What the install step lays out, and that the installed tool finds the installed data.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "testing/temp_game_dir.h"

namespace {

namespace fs = std::filesystem;

// std::system returns a wait status, not an exit code. A command ended by a signal gives -1, which
// cannot pass for success.
int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Install, LaysOutProgramsDataDocsAndManualPages) {
  harness::TempGameDir root(false);
  const fs::path destdir = root.path() / "stage";
  ASSERT_EQ(0, Shell("DESTDIR='" + destdir.string() + "' cmake --install '" VANTREL_BUILD_DIR
                     "' --prefix /opt/vantrel >/dev/null"));
  const fs::path prefix = destdir / "opt" / "vantrel";
  for (const char* file :
       {"games/vantrel", "games/vantrel-host", "bin/vantrel-admin", "lib/vantrel/vantrel-socket-node",
        "lib/systemd/system/vantrel-host.service", "lib/systemd/system/vantrel-daily.service",
        "lib/systemd/system/vantrel-daily.timer", "lib/systemd/system/vantrel.socket",
        "lib/systemd/system/vantrel@.service", "share/doc/vantrel/vantrel.cron", "share/vantrel/GAME.CTL", "share/vantrel/PORTNAME.TXT",
        "share/vantrel/DEVDESC.TXT", "share/vantrel/PLAYER.DOC", "share/doc/vantrel/README.md",
        "share/doc/vantrel/sysop-guide.md", "share/man/man6/vantrel.6",
        "share/man/man6/vantrel-host.6", "share/man/man8/vantrel-admin.8"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  for (const char* program : {"bin/vantrel-admin", "lib/vantrel/vantrel-socket-node"})
    EXPECT_NE(fs::perms::none, fs::status(prefix / program).permissions() & fs::perms::owner_exec) << program;
  // The units and the cron line name the programs where the build's prefix puts them,
  // and the daily run refuses a second day on one date.
  const auto text = [&](const char* file) {
    std::ifstream in(prefix / file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_NE(std::string::npos,
            text("lib/systemd/system/vantrel-daily.service").find("/games/vantrel /M /ONCE\n"));
  EXPECT_NE(std::string::npos, text("share/doc/vantrel/vantrel.cron").find(" vantrel  cd /var/games/vantrel && /"));
  EXPECT_EQ(std::string::npos, text("lib/systemd/system/vantrel@.service").find('@' + std::string("VANTREL")));

  // Moved under DESTDIR, the tool still finds the data beside it.
  const fs::path game = root.path() / "game";
  ASSERT_EQ(0, Shell("'" + (prefix / "bin/vantrel-admin").string() + "' init '" + game.string() +
                     "' >/dev/null"));
  EXPECT_TRUE(fs::is_regular_file(game / "GAME.CTL"));
  EXPECT_TRUE(fs::is_regular_file(game / "PORTNAME.TXT"));
}

// One version for all three programs: the top entry of debian/changelog.
TEST(Install, EveryProgramSaysTheChangelogsVersion) {
  std::ifstream changelog(VANTREL_SOURCE_DIR "/debian/changelog");
  std::string top;
  std::getline(changelog, top);
  const std::string version = top.substr(top.find('(') + 1, top.find(')') - top.find('(') - 1);
  ASSERT_FALSE(version.empty()) << top;
  harness::TempGameDir out(false);
  for (const auto& [name, program] : {std::pair{"vantrel", VANTREL_BINARY}, std::pair{"vantrel-host", VANTREL_HOST_BINARY},
                                      std::pair{"vantrel-admin", VANTREL_ADMIN_BINARY}}) {
    ASSERT_EQ(0, Shell(std::string("'") + program + "' --version >'" + out.File("version") + "'")) << name;
    EXPECT_EQ(std::string(name) + " " + version + "\n", out.Read("version")) << name;
  }
}

}  // namespace
