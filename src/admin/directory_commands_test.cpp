// reset and init.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "admin/admin_fixture.h"
#include "store/node_lock.h"

namespace admin {
namespace {

namespace fs = std::filesystem;

using harness::Has;

// Looks at the folder's own entries and not into subfolders, so files moved into a reset folder no
// longer count for the game directory.
int CountVtl(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    count += entry.path().extension() == ".VTL" ? 1 : 0;
  return count;
}

using DirectoryCommands = AdminTest;

TEST_F(DirectoryCommands, ResetMovesTheDataFilesAsideAfterAsking) {
  AddPlayer("ANNA", "LYST");  // adds NEWS.VTL
  const int files = CountVtl(dir.path());  // the data files, the news, change markers
  // Without a lower bound, the comparisons below would also hold for a directory with no data
  // files at all.
  ASSERT_GE(files, 10);

  AdminResult r = Admin({"reset"}, "n\n");
  EXPECT_EQ(kFailed, r.code);
  EXPECT_TRUE(Has(r.out, "so that the next start creates a new galaxy? (yes/no)")) << r.out;
  EXPECT_EQ(files, CountVtl(dir.path()));

  r = Admin({"reset"}, "yes\n");
  ASSERT_EQ(kOk, r.code) << r.err;
  EXPECT_EQ(0, CountVtl(dir.path()));
  EXPECT_TRUE(dir.Exists("GAME.CTL"));
  fs::path moved;
  // The folder's name holds the time of the reset, so the test finds it by its prefix.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.is_directory() && entry.path().filename().string().starts_with("reset-20"))
      moved = entry.path();
  ASSERT_FALSE(moved.empty());
  EXPECT_EQ(files, CountVtl(moved));
  EXPECT_TRUE(Has(Admin({"players"}).err, "no galaxy yet"));
}

TEST_F(DirectoryCommands, ResetWaitsForEveryNodeAndTheDailyRunToStop) {
  const int files = CountVtl(dir.path());
  const std::string d = dir.path().string();
  const struct {
    // A plain function pointer, so the daily run's lock function fits as it is; the lambda fixes
    // the node number at 5 to get the same signature.
    std::optional<store::NodeLock> (*hold)(const std::string&);
    const char* refusal;
  } running[] = {{[](const std::string& at) { return store::NodeLock::Acquire(at, 5); }, "node 5 is running"},
                 {store::AcquireDailyRunLock, "the daily run (/M) is running"}};
  for (const auto& [hold, refusal] : running) {
    // Held until the end of the loop body. Node 5 must be free again in the second round, since
    // reset looks at the nodes first and would name node 5 instead of the daily run.
    const auto holder = hold(d);
    ASSERT_TRUE(holder);
    // With --yes no question is asked, so the refusal can only come from the lock.
    const AdminResult r = Admin({"reset", "--yes"});
    EXPECT_EQ(kFailed, r.code);
    EXPECT_TRUE(Has(r.err, refusal)) << r.err;
    EXPECT_EQ(files, CountVtl(dir.path()));
  }
}

TEST_F(DirectoryCommands, InitCopiesTheShippedFilesAndKeepsEditedOnes) {
  const fs::path target = dir.path() / "new" / "game";
  const std::string data = std::string(VANTREL_SOURCE_DIR) + "/data";
  AdminResult r = Admin({"init", target.string(), "--data", data});
  ASSERT_EQ(kOk, r.code) << r.err;
  for (const char* name : {"GAME.CTL", "PORTNAME.TXT", "DEVDESC.TXT", "PLAYER.DOC"})
    EXPECT_TRUE(fs::exists(target / name)) << name;
  EXPECT_EQ(0, CountVtl(target));  // the galaxy is the game's first start's to make

  // The edited GAME.CTL is the one file expected to be kept, and its text must come through
  // unchanged.
  harness::TempGameDir edited(false);
  edited.Write("GAME.CTL", "MAXNODES 2\n");
  r = Admin({"init", edited.path().string(), "--data", data});
  ASSERT_EQ(kOk, r.code) << r.err;
  EXPECT_TRUE(Has(r.out, "1 kept as they were")) << r.out;
  EXPECT_EQ("MAXNODES 2\n", edited.Read("GAME.CTL"));

  // The target is already filled by the first init, yet a source folder without GAME.CTL is still
  // refused.
  r = Admin({"init", target.string(), "--data", target.string() + "/nowhere"});
  EXPECT_EQ(kFailed, r.code);
  EXPECT_TRUE(Has(r.err, "no shipped data files")) << r.err;
}

}  // namespace
}  // namespace admin
