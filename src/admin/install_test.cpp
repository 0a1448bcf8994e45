// What the install step lays out, and that the installed tool finds the installed data.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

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
  // DESTDIR is put in front of the prefix, so the files land in stage/opt/vantrel and the real
  // /opt stays untouched. The single quotes keep paths with blanks in one piece.
  ASSERT_EQ(0, Shell("DESTDIR='" + destdir.string() + "' cmake --install '" VANTREL_BUILD_DIR
                     "' --prefix /opt/vantrel >/dev/null"));
  const fs::path prefix = destdir / "opt" / "vantrel";
  for (const char* file :
       {"bin/vantrel", "bin/vantrel-admin", "share/vantrel/GAME.CTL", "share/vantrel/PORTNAME.TXT",
        "share/vantrel/DEVDESC.TXT", "share/vantrel/PLAYER.DOC", "share/doc/vantrel/README.md",
        "share/doc/vantrel/sysop-guide.md", "share/man/man6/vantrel.6",
        "share/man/man6/vantrel-host.6", "share/man/man8/vantrel-admin.8"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  // Being a regular file does not make the tool runnable, so the owner's execute bit is tested
  // separately.
  EXPECT_NE(fs::perms::none, fs::status(prefix / "bin/vantrel-admin").permissions() & fs::perms::owner_exec);

  // Moved under DESTDIR, the tool still finds the data beside it.
  const fs::path game = root.path() / "game";
  // The game folder is not made beforehand; init has to create it and fill it from the staged
  // share folder.
  ASSERT_EQ(0, Shell("'" + (prefix / "bin/vantrel-admin").string() + "' init '" + game.string() +
                     "' >/dev/null"));
  EXPECT_TRUE(fs::is_regular_file(game / "GAME.CTL"));
  EXPECT_TRUE(fs::is_regular_file(game / "PORTNAME.TXT"));
}

}  // namespace
