// map: the galaxy's graph and what Graphviz draws of it.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "admin/admin_fixture.h"
#include "store/sectors_seen.h"
#include "store/store.h"

namespace admin {
namespace {

// Runs the map command on a small known galaxy and checks the graph it gives back. The fixture
// writes the sector file, and the tests then count nodes, edges and arrowheads in svg, or labels
// and arrows in dot text. The svg and png cases start the real Graphviz programs, so these must be
// installed. Count resumes one character after each hit, so overlapping matches count too.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A galaxy of few warps: 1 and 2 both ways (and 1 to 2 twice), 2 to 3 one way, 3 and 4
// both ways, 4 into itself; every other sector stands alone.
class MapCommand : public AdminTest {
 protected:
  void SetUp() override {
    // One record more than there are sectors, so that sector n sits at index n; record 0 is
    // written to the file as well.
    std::vector<store::SectorRecord> sectors(store::kSectorCount + 1);
    sectors[1].warps = {2, 2};
    sectors[2].warps = {1, 3};
    sectors[3].warps = {4};
    sectors[4].warps = {3, 4};
    sectors[1].contents = 2;  // Earth stays where it is
    std::string bytes;
    for (const store::SectorRecord& sector : sectors) {
      std::array<std::uint8_t, store::SectorRecord::kEncodedSize> raw;
      sector.Encode(raw);
      bytes.append(raw.begin(), raw.end());
    }
    dir.Write("SECTORS.VTL", bytes);
  }
};

TEST_F(MapCommand, DrawsTheSectorsAroundOneAsSvg) {
  // Depth 0 holds sector 1 alone. Depth 1 adds 2 and one plain edge, although 1 warps there twice.
  // Depth 2 adds 3 and the single arrow. Depth 3 adds 4 with a plain edge, and its warp into
  // itself draws nothing, which leaves 3 edges.
  struct Case {
    int depth;
    int nodes;
    int edges;
    int arrows;
  } cases[] = {{0, 1, 0, 0}, {1, 2, 1, 0}, {2, 3, 2, 1}, {3, 4, 3, 1}};
  for (const Case& c : cases) {
    const AdminResult r = Admin({"map", "--around", "1", "--depth", std::to_string(c.depth)});
    ASSERT_EQ(kOk, r.code) << r.err;
    const std::string& svg = r.out;
    EXPECT_EQ(0u, svg.find("<?xml")) << svg.substr(0, 200);
    EXPECT_NE(std::string::npos, svg.rfind("</svg>"));
    EXPECT_EQ(c.nodes, Count(svg, "class=\"node\"")) << c.depth;
    EXPECT_EQ(c.edges, Count(svg, "class=\"edge\"")) << c.depth;
    // Only a one-way warp has an arrowhead: the one polygon inside an edge group.
    int arrows = 0;
    for (auto at = svg.find("class=\"edge\""); at != std::string::npos;
         at = svg.find("class=\"edge\"", at + 1)) {
      // The search stops at the group's end, so the arrowhead of a later edge is not credited to
      // this one.
      const auto end = svg.find("</g>", at);
      arrows += svg.substr(at, end - at).find("<polygon") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(c.arrows, arrows) << c.depth;
    EXPECT_NE(std::string::npos, svg.find("SOL")) << "sector 1 is marked as SOL";
  }
}

TEST_F(MapCommand, TheWholeGalaxyAsTextAndAsPng) {
  const AdminResult dot = Admin({"map", "--format", "dot"});
  ASSERT_EQ(kOk, dot.code) << dot.err;
  EXPECT_EQ(store::kSectorCount + 1, Count(dot.out, "label=\""));  // and the graph's legend
  // One line per linked pair: 1 with 2, 2 to 3, and 3 with 4.
  EXPECT_EQ(3, Count(dot.out, " -> "));

  const std::string png = dir.File("around.png");
  // The format comes from the .png ending. Sector 4 is two jumps from 2, so a count of 4 sectors
  // also shows that the default depth reaches at least that far.
  const AdminResult r = Admin({"map", "--around", "2", "--output", png});
  ASSERT_EQ(kOk, r.code) << r.err;
  EXPECT_NE(std::string::npos, r.out.find("Map of 4 sectors and 3 warp lines written to")) << r.out;
  EXPECT_EQ(0u, dir.Read("around.png").find("\x89PNG"));
}

TEST_F(MapCommand, APlayersMapHoldsWhatHeHasSeenAndNothingMore) {
  // What an earlier holder of the record saw is gone once a new player takes it.
  dir.Write(store::kSectorsSeenFile, std::string(4 * store::kSeenRecordSize, '\x55'));
  const int n = AddPlayer("Mia", "Mapper");
  WithStore([&](store::Store& s) {
    s.currentPlayer = static_cast<std::int16_t>(n);
    // The 0 ends the course; it is missing from the list read back below.
    const std::array<std::int16_t, 4> course = {2, 3, 4, 0};
    store::NoteCoursePlotted(s, course);
    s.currentSector = 2;
    s.SetPlayerSector(n, 2);
    store::NoteSectorVisited(s);
  });
  const store::SeenRecord seen = store::ReadSectorsSeen(dir.path().string(), n);
  int visited = 0;
  for (const store::SeenSector& sector : seen.sectors) visited += sector.visited ? 1 : 0;
  // Plotting a course is no visit: 3 and 4 lie on it, yet only two sectors count as visited.
  EXPECT_EQ(2, visited);
  EXPECT_TRUE(seen.sectors[1].port);
  EXPECT_EQ(std::vector<int>({2, 3, 4}), seen.course);

  const AdminResult r = Admin({"map", "--player", std::to_string(n), "--format", "dot"});
  ASSERT_EQ(kOk, r.code) << r.err;
  EXPECT_EQ(1, Count(r.out, "s1 -> s2 [dir=none, ]")) << r.out;
  EXPECT_EQ(1, Count(r.out, "s2 -> s3 [color=")) << "the course's warp, one way, to a sector not seen";
  // The warps between 3 and 4 are absent, since he has not seen either sector.
  EXPECT_EQ(2, Count(r.out, " -> "));
  EXPECT_EQ(1, Count(r.out, "s3 [shape=plaintext")) << r.out;
  EXPECT_EQ(0, Count(r.out, "s4 ")) << "a sector on his course he has not seen";
  EXPECT_EQ(1, Count(r.out, "s2 [color=\"#cc0000\"")) << "where he is";
  EXPECT_EQ(1, Count(r.out, "\\nS:")) << "the port of sector 1 as he saw it";

  // Bad option values give the usage code before any game file is read. Number 77 is within range,
  // so only the snapshot can show that nobody holds it.
  EXPECT_EQ(kBadUsage, Admin({"map", "--player", "0"}).code);
  EXPECT_EQ(kBadUsage, Admin({"map", "--player", "1", "--around", "2"}).code);
  EXPECT_EQ(kFailed, Admin({"map", "--player", "77"}).code);
}

}  // namespace
}  // namespace admin
