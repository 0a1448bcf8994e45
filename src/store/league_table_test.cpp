// LEAGUE.VTL: what survives a round trip, what a damaged file loses, who drops off.
#include "store/league_table.h"

#include <gtest/gtest.h>

#include "testing/temp_game_dir.h"

namespace store {
namespace {

// Players and colonies are fixed at 2 and 3, and a single captain holds the board's whole worth.
LeagueScore Score(std::string board, Comp day, std::string date, Comp worth) {
  LeagueScore score{std::move(board), day, std::move(date), 2, 3, worth, {}};
  score.captains.push_back({worth, "Alma One"});
  return score;
}

TEST(LeagueTable, SurvivesTheFileAndSkipsWhatDoesNotParse) {
  harness::TempGameDir dir(false);
  LeagueTable table;
  table.lastRead = 57;
  table.day = 12;
  table.boards = {Score("MOONBASE", 12, "2027-01-03 04:15:00", 9000), Score("HOLLOW", 3, "2027-01-02 23:59:59", 12)};
  // Double and trailing blanks would vanish if the name were split into words like the other
  // fields.
  table.boards[0].captains.push_back({10, "Zed  With Blanks "});
  WriteLeagueTable(dir.path().string(), table);
  const LeagueTable back = ReadLeagueTable(dir.path().string());
  // The text contains every field of the table, so comparing it compares the tables.
  EXPECT_EQ(FormatLeagueTable(table), FormatLeagueTable(back));
  EXPECT_EQ("Zed  With Blanks ", back.boards[0].captains[1].name);

  // BAD has a date one character short, and Orphan goes with it. The first OK line fails on -4 and
  // so does not block the second, which is taken with Ann; the third is a repeat and is skipped.
  const LeagueTable damaged = ParseLeagueTable(
      "Vantrel II league table\r\nread x\nboard BAD 1 2027-13-1 00:00:00 1 1 1\ncaptain 5 Orphan\n"
      "board OK 2 2027-01-01 00:00:00 1 1 -4\nboard OK 2 2027-01-01 00:00:00 1 1 4\ncaptain 4 Ann\n"
      "board OK 3 2027-01-02 00:00:00 1 1 5\nnonsense\n");
  ASSERT_EQ(1u, damaged.boards.size());
  EXPECT_EQ(0, damaged.lastRead);
  EXPECT_EQ("OK", damaged.boards[0].board);
  EXPECT_EQ(2, damaged.boards[0].day);
  ASSERT_EQ(1u, damaged.boards[0].captains.size());
  EXPECT_TRUE(ParseLeagueTable("read 5\nboard OK 2 2027-01-01 00:00:00 1 1 4\n").boards.empty());
  EXPECT_TRUE(ReadLeagueTable(dir.File("nowhere")).boards.empty());
}

TEST(LeagueTable, ABoardSilentForMoreThanAWeekDropsOffButNeverThisOne) {
  LeagueTable table;
  // WEEK and GONE are two seconds apart but on either side of midnight, so their ages are 7 and 8
  // days. HOME is 33 days old and stays only because it is the board to keep.
  table.boards = {Score("HOME", 1, "2026-12-01 10:00:00", 1), Score("WEEK", 1, "2026-12-27 00:00:01", 1),
                  Score("GONE", 1, "2026-12-26 23:59:59", 1), Score("YEAR", 1, "2026-01-03 00:00:00", 1)};
  EXPECT_EQ((std::vector<std::string>{"GONE", "YEAR"}), table.DropSilent("2027-01-03 12:00:00", "HOME"));
  ASSERT_EQ(2u, table.boards.size());
  EXPECT_EQ("WEEK", table.boards[1].board);
  EXPECT_TRUE(table.DropSilent("not a date", "HOME").empty());
}

TEST(LeagueTable, BoardsRankByWorthAndTheirCaptainsTogether) {
  LeagueTable table;
  // The smaller board is stored first, so the ranking has to reorder them.
  table.boards = {Score("SMALL", 4, "2027-01-03 04:15:00", 100), Score("BIG", 12, "2027-01-03 04:15:00", 123456789)};
  table.boards[0].captains.push_back({99, "Bo"});
  const auto ranked = RankedBoards(table);
  ASSERT_EQ(2u, ranked.size());
  EXPECT_EQ(" 1  BIG            12        2        123456789  Alma One", LeagueBoardRow(1, *ranked[0]));
  // The last column is 25 wide while its heading has 15 characters, hence the 10.
  EXPECT_EQ(std::string(kLeagueBoardUnderline).size(), std::string(kLeagueBoardHeader).size() + 10);
  const auto leaders = LeadingCaptains(table);
  ASSERT_EQ(3u, leaders.size());
  // Bo comes third with 99, behind the captains worth 123456789 and 100, although his board was
  // stored first.
  EXPECT_EQ(" 3  Bo                         SMALL                      99", LeagueCaptainRow(3, leaders[2]));
}

}  // namespace
}  // namespace store
