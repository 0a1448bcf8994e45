// The league's score messages and the table a board keeps of them: the signed body, what
// is taken from the echo area and what is dropped and logged, and the computer's command.
#include <gtest/gtest.h>

#include "comms/message_base.h"
#include "doorkit/door.h"
#include "doorkit/event_log.h"
#include "maintenance/league_score.h"
#include "news/computer_menu.h"
#include "news/league_exchange.h"
#include "news/league_message.h"
#include "news/report_test_node.h"

namespace news {
namespace {

// Only the board, day and date vary, as these decide whether a score is taken. The other numbers
// are the 2 players, 3 colonies and worth of 9000 seen in the expected texts.
store::LeagueScore Score(std::string board, store::Comp day, std::string date) {
  store::LeagueScore score{std::move(board), day, std::move(date), 2, 3, 9000, {}};
  score.captains.push_back({9000, "Alma One"});
  return score;
}

TEST(LeagueMessage, TheBodyIsSignedLineByLineAndAnyChangeIsCaught) {
  const auto lines = ScoreMessageLines("Outer Rim", Score("MOONBASE", 12, "2027-01-03 04:15:00"), "sesame");
  // HMAC-SHA256 under the key over each line up to the HMAC line, each ended by a CR.
  EXPECT_EQ((std::vector<std::string>{
                "Vantrel II league score", "League: Outer Rim", "Board: MOONBASE", "Day: 12",
                "Date: 2027-01-03 04:15:00", "Players: 2", "Colonies: 3", "Worth: 9000", "Captain: 9000 Alma One",
                "HMAC-SHA256: d4dcd9a3b46d0b3ac2b31cd277efa7af6ab78a1500b7329c30d9b4c690257bc1"}),
            lines);
  std::vector<std::string> tossed = {"\x01MSGID: 2:250/2 1", "SEEN-BY: 250/1"};
  // The body goes between the two control lines, so the reader has to find both its start and its
  // end among foreign lines.
  tossed.insert(tossed.begin() + 1, lines.begin(), lines.end());
  tossed.push_back(" * Origin: Moonbase (2:250/2)");
  const ReceivedScore good = ReadScoreMessage(tossed, "Outer Rim", "sesame");
  ASSERT_EQ(ScoreCheck::kGood, good.check);
  EXPECT_EQ(12, good.score.day);
  EXPECT_EQ("Alma One", good.score.captains.at(0).name);

  auto changed = [&](std::size_t line, std::string text) {
    std::vector<std::string> copy = lines;
    copy[line] = std::move(text);
    return ReadScoreMessage(copy, "Outer Rim", "sesame").check;
  };
  EXPECT_EQ(ScoreCheck::kForged, changed(7, "Worth: 9001"));
  EXPECT_EQ(ScoreCheck::kForged, changed(9, "HMAC-SHA256: 00"));
  // Not kForged, although the signature no longer fits either, because the league's name is
  // compared first.
  EXPECT_EQ(ScoreCheck::kOtherLeague, changed(1, "League: Inner Rim"));
  EXPECT_EQ(ScoreCheck::kForged, ReadScoreMessage(lines, "Outer Rim", "Sesame").check);
  EXPECT_EQ(ScoreCheck::kNotAScore, ReadScoreMessage({"Hello all", "---"}, "Outer Rim", "sesame").check);
  // ScoreMessageLines signs a board name without checking it. The HMAC therefore verifies and only
  // ParseBody refuses the name with a blank in it.
  const auto unreadable = ScoreMessageLines("Outer Rim", Score("TWO WORDS", 1, "2027-01-03 04:15:00"), "sesame");
  EXPECT_EQ(ScoreCheck::kMalformed, ReadScoreMessage(unreadable, "Outer Rim", "sesame").check);
}

class LeagueTest : public testing::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    node.game.config.league = "Outer Rim";
    node.game.config.leagueBoard = "HOME";
    node.game.config.leagueArea = dir.File("league");
    node.game.config.leagueKey = "sesame";
    // The log goes to a file in the test's directory so that the tests can read back which
    // messages were dropped and why.
    node.door().log().Open(dir.File("VANTREL.LOG"), &node.io.clock);
    // The same directory as leagueArea, so what Post adds here is what UpdateLeagueTable finds
    // when it opens the area itself.
    area = comms::OpenMessageBase(comms::MessageFormat::kFido, dir.File("league"), 1);
  }

  // A failed ASSERT in here leaves only this helper; the calling test is marked as failed but goes
  // on.
  void Post(const std::vector<std::string>& lines) {
    comms::MessageRecord m;
    m.from = "Somebody";
    // Stored with the carriage return that TakeArrivals takes off again.
    for (const std::string& line : lines) m.lines[static_cast<std::size_t>(m.lineCount++)] = line + "\r";
    ASSERT_NE(0, area->AddMessage(m));
  }

  std::unique_ptr<comms::MessageBase> area;
};

TEST_F(LeagueTest, ForgedAndReplayedScoresAreDroppedAndLogged) {
  // The fake clock says 10 January 2024.
  Post(ScoreMessageLines("Outer Rim", Score("AWAY", 2, "2024-01-09 04:00:00"), "sesame"));
  // Correctly signed but a day behind the score just before it, so it must not replace that one.
  Post(ScoreMessageLines("Outer Rim", Score("AWAY", 1, "2024-01-08 04:00:00"), "sesame"));
  Post(ScoreMessageLines("Outer Rim", Score("AWAY", 9, "2024-01-10 04:00:00"), "guessed"));
  // Correctly signed and new to the table, so it is taken at first. Its date is 9 days back, more
  // than the 7 allowed, and the same round drops it.
  Post(ScoreMessageLines("Outer Rim", Score("OLD", 5, "2024-01-01 04:00:00"), "sesame"));
  Post({"Just chatting in the league echo"});
  ASSERT_TRUE(UpdateLeagueTable(node.game));
  store::LeagueTable table = store::ReadLeagueTable(dir.path().string());
  ASSERT_EQ(1u, table.boards.size()) << dir.Read("VANTREL.LOG");
  EXPECT_EQ(2, table.boards[0].day);
  // Five messages were posted, but the area gives the first one number 2, so the last is 6. The
  // chat message counts as read although nothing was taken from it.
  EXPECT_EQ(6, table.lastRead);
  const std::string log = dir.Read("VANTREL.LOG");
  EXPECT_NE(std::string::npos, log.find("league: score message 3 from AWAY (day 1 of 2024-01-08 04:00:00) "
                                        "dropped: not newer than its last, day 2 of 2024-01-09 04:00:00"))
      << log;
  EXPECT_NE(std::string::npos, log.find("league: score message 4 from AWAY dropped: its HMAC does not verify"));
  EXPECT_NE(std::string::npos, log.find("league: board OLD left the table: no score for 7 days"));

  // A copy of a message already taken, tossed in again later, is as old as the last one.
  Post(ScoreMessageLines("Outer Rim", Score("AWAY", 2, "2024-01-09 04:00:00"), "sesame"));
  ASSERT_TRUE(UpdateLeagueTable(node.game));
  // Only message 7 is looked at in this round, since lastRead stood at 6.
  EXPECT_NE(std::string::npos, dir.Read("VANTREL.LOG").find("league: score message 7 from AWAY (day 2"));
  EXPECT_EQ(2, store::ReadLeagueTable(dir.path().string()).boards.at(0).day);
}

TEST_F(LeagueTest, TheDailyRunSendsItsScoreAndTheComputerShowsTheTable) {
  Post(ScoreMessageLines("Outer Rim", Score("AWAY", 2, "2024-01-09 04:00:00"), "sesame"));
  node.Run(maintenance::SendLeagueScore);
  // Our own message, in the area for the tosser, is not taken twice.
  comms::MessageRecord sent;
  // The score posted from AWAY is message 2, so the one the daily run wrote is 3.
  area->ReadMessage(3, sent);
  EXPECT_EQ("HOME", sent.from);
  EXPECT_EQ("Board: HOME", sent.lines[2]);
  const std::string help = node.Run(ComputerMenu, "?\rQ\r");
  // The B line appears between T and Q, the place of its row in the menu's table, because SetUp
  // names a league.
  EXPECT_NE(std::string::npos, help.find("[T] Colony trading report\n[B] League table of the boards\n[Q] Quit\n"))
      << help;
  const std::string shown = node.Run(ComputerMenu, "B\rQ\r");
  // HOME stands in the table although its message in the area is skipped, because the daily run
  // put the score there directly.
  EXPECT_NE(std::string::npos,
            shown.find("<League Table>\n\nThe Outer Rim league\n\n" + std::string(store::kLeagueBoardHeader) + "\n" +
                       store::kLeagueBoardUnderline + "\n 1  HOME"))
      << shown;
  EXPECT_NE(std::string::npos, shown.find(" 2  AWAY            2        2             9000  Alma One\n")) << shown;
  EXPECT_NE(std::string::npos, shown.find("A board that sends no score for 7 days drops off.")) << shown;

  node.game.config.league.clear();
  // The word must be missing from the whole session: from the help, and from what follows the B,
  // which is now treated like any unknown input.
  EXPECT_EQ(std::string::npos, node.Run(ComputerMenu, "?\rB\rQ\r").find("League"))
      << "no league, no command";
}

}  // namespace
}  // namespace news
