#include "visit/course.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "store/store.h"
#include "testing/harness.h"

namespace visit {
namespace {

// Hand-made maps in the in-memory sector table of a store whose files are never
// opened: a plot that touched a file would fail.
class CourseTest : public ::testing::Test {
 protected:
  void Link(int from, std::initializer_list<int> to) {
    std::size_t slot = 0;
    for (int n : to) store.Sector(from).warps[slot++] = static_cast<std::int16_t>(n);
  }
  // first -> first+1 -> ... -> first+jumps
  void Chain(int first, int jumps) {
    for (int s = first; s < first + jumps; ++s) Link(s, {s + 1});
  }
  // The listed sectors of a course, start included, up to the first empty entry.
  std::vector<int> Plot(int from, int to) {
    Course course;
    course.fill(-1);
    found = PlotCourse(store, from, to, course);
    std::vector<int> listed;
    for (std::int16_t s : course) {
      if (s == 0) break;
      listed.push_back(s);
    }
    if (!found) {
      for (std::int16_t s : course) EXPECT_EQ(0, s) << "a failed plot leaves the course clear";
    }
    return listed;
  }

  harness::TestDoor test;
  harness::TempGameDir dir{false};
  store::Store store{test.door, dir.path().string(), 1, 8};
  bool found = false;
};

TEST_F(CourseTest, ANeighbourIsOneJump) {
  Link(1, {0, 5});
  EXPECT_EQ((std::vector<int>{1, 5}), Plot(1, 5));
  EXPECT_TRUE(found);
}

TEST_F(CourseTest, BackToTheStartGoesRoundTheShortestCycle) {
  Link(1, {2, 3});
  Link(2, {4});
  Link(3, {1});
  Link(4, {1});
  EXPECT_EQ((std::vector<int>{1, 3, 1}), Plot(1, 1));
  Link(7, {7});
  EXPECT_EQ((std::vector<int>{7, 7}), Plot(7, 7));
  Link(9, {10});
  EXPECT_TRUE(Plot(9, 9).empty());
  EXPECT_FALSE(found) << "no cycle leads back to 9";
}

TEST_F(CourseTest, TwentyNineJumpsAtMost) {
  Chain(100, 30);
  EXPECT_EQ(30u, Plot(100, 129).size());
  EXPECT_TRUE(found);
  EXPECT_TRUE(Plot(100, 130).empty());
  EXPECT_FALSE(found) << "30 jumps is one too many";
}

TEST_F(CourseTest, WarpsAreFollowedOneWayOnly) {
  Chain(50, 3);
  EXPECT_TRUE(Plot(53, 50).empty());
  EXPECT_FALSE(found);
}

TEST_F(CourseTest, TiesGoToTheLowestSectorOfEachLevel) {
  // Two-jump routes 1-8-9 and 1-3-9; slot order puts 8 first, sector order wins.
  Link(1, {8, 3});
  Link(8, {9});
  Link(3, {9});
  EXPECT_EQ((std::vector<int>{1, 3, 9}), Plot(1, 9));
  // One level deeper the same: 9 and 6 both reach 20; 6 came from 5, the lower of 5/8.
  Link(1, {8, 5});
  Link(5, {6});
  Link(8, {9});
  Link(9, {20});
  Link(6, {20});
  EXPECT_EQ((std::vector<int>{1, 5, 6, 20}), Plot(1, 20));
}

TEST_F(CourseTest, SectorsOutsideTheMapHaveNoCourse) {
  Link(1, {2});
  for (auto [from, to] : {std::pair{0, 2}, {1, 0}, {1, 2001}, {2001, 1}, {-3, 2}}) {
    EXPECT_TRUE(Plot(from, to).empty());
    EXPECT_FALSE(found);
  }
}

}  // namespace
}  // namespace visit
