/*
 * Plays a short visit through the main loop with typed keys, then checks what SEEN.VTL holds by
 * reading it back from the directory, apart from the node's own state.
 */
#include "store/sectors_seen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "testing/test_node.h"
#include "testing/whole_visit.h"

namespace store {
namespace {

// Collects the visited sectors as a set, so a comparison also catches a sector marked by mistake.
std::set<int> Visited(const SeenRecord& seen) {
  std::set<int> visited;
  for (int n = 1; n <= kSectorCount; ++n)
    if (seen.sectors[static_cast<std::size_t>(n)].visited) visited.insert(n);
  return visited;
}

TEST(SectorsSeen, MovesAndCoursesAreNotedAndANewGalaxyForgetsThem) {
  harness::TempGameDir dir;
  const std::string path = dir.path().string();
  {
    harness::TestNode node(dir);
    node.CreatePlayer();
    const int me = node.store.currentPlayer;
    const int next = node.store.Sector(1).warps[0];
    // A move, then a course home plotted and not flown.
    node.Type("M\r" + std::to_string(next) + "\rY\r1\rN\r");
    node.Run(harness::MainLoop);
    SeenRecord seen = ReadSectorsSeen(path, me);
    EXPECT_EQ((std::set<int>{1, next}), Visited(seen));
    EXPECT_TRUE(seen.sectors[1].port) << "Earth, as he saw it";
    EXPECT_NE(0, seen.sectors[1].sells);
    ASSERT_GE(seen.course.size(), 2u);
    // The course starts where the player stands after the move, not in sector 1.
    EXPECT_EQ(next, seen.course.front());
    EXPECT_EQ(1, seen.course.back());
    EXPECT_TRUE(ReadSectorsSeen(path, me + 1).course.empty()) << "another player's record";

    // Flown to its end, the course is done with.
    node.Type("Y\r1\rY\r");
    node.Run(harness::MainLoop);
    seen = ReadSectorsSeen(path, me);
    EXPECT_EQ(1, node.store.currentSector);
    EXPECT_TRUE(seen.course.empty());
    node.Stop();
  }
  // The file must exist here, or its absence below would prove nothing.
  ASSERT_TRUE(std::filesystem::exists(dir.File(kSectorsSeenFile)));
  // With its sector file gone, the directory gets a new galaxy when the next node starts.
  std::filesystem::remove(dir.File("SECTORS.VTL"));
  harness::TestNode fresh(dir);
  EXPECT_FALSE(std::filesystem::exists(dir.File(kSectorsSeenFile))) << "a new galaxy is seen by nobody";
}

}  // namespace
}  // namespace store
