/*
 * Holds the scoreboard to the game's own ranking table and to the files on disk. The first test
 * fills a temporary game, lets a caller print the table in the main loop, parses that text with
 * GameTable and compares it row by row with what ReadScoreboard finds in the same directory. The
 * board then goes through the page and the JSON, where names that look like markup must come out
 * escaped. The second test feeds absent, cut-off and damaged files, which must still give a page.
 */
#include "host/web/web_scores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <span>
#include <sstream>

#include "store/records.h"
#include "store/test_record_writer.h"
#include "store/worth_history.h"
#include "store/store.h"
#include "testing/temp_game_dir.h"
#include "testing/test_node.h"
#include "testing/whole_visit.h"

namespace host {
namespace {

// Every file's bytes and time, to show that reading the scoreboard wrote nothing.
std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> Snapshot(
    const harness::TempGameDir& dir) {
  std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    // Both parts count: equal bytes with a newer time still betray a rewrite, and a file created
    // or removed changes the set of keys.
    files[name] = {dir.Read(name), entry.last_write_time()};
  }
  return files;
}

struct TableRow {
  std::string name;
  store::Comp worth;
  store::Comp rank;
};

// The rows of the game's own ranking table, as the caller read them.
std::vector<TableRow> GameTable(const std::string& text) {
  std::vector<TableRow> rows;
  // The text must hold the rule under the table's headings: without it find gives npos and substr
  // throws, so the test asserts that it is there before calling this.
  std::istringstream lines(text.substr(text.find("==  ===")));
  std::string line;
  std::getline(lines, line);
  // A row is four spaces, 32 columns of name, 11 of worth and 10 of rank, hence at least 4 + 32 +
  // 11 + 10 = 57 characters. The first line that does not fit ends the table.
  while (std::getline(lines, line) && line.rfind("    ", 0) == 0 && line.size() >= 57) {
    std::string name = line.substr(4, 32);
    // For an all-blank name npos + 1 wraps to 0, so the whole string is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    rows.push_back({name, std::stoll(line.substr(36, 11)), std::stoll(line.substr(47, 10))});
  }
  return rows;
}

TEST(WebScores, PlayersAreRankedAsTheGameRanksThemAndNothingIsWritten) {
  harness::TempGameDir dir;
  harness::TestNode node(dir);
  node.CreatePlayer();
  const auto put = [&](int n, const char* alias, store::Comp credits, int sector, bool ship) {
    store::PlayerRecord rec;
    rec.inUse = 1;
    rec.alias.set(alias);
    rec.bbsName.set(alias);
    rec.credits = credits;
    rec.probes = 3;
    rec.shipFlags = ship ? 1 : 0;
    store::RecordWriter(node.store).WritePlayer(n, rec);
    node.store.SetPlayerSector(n, sector);
  };
  put(2, "ada <b>&co", 900000, 5, true);
  put(3, "even steven", 125000, 7, true);
  // Players 4 and 5 hold the largest balances, 999999 against Ada's 900000, so ranking either
  // would take first place from her; one lacks a ship and the other is in sector 0.
  put(4, "shipless", 999999, 5, false);
  put(5, "nowhere", 999999, 0, true);
  put(6, "in debt", -5000, 9, true);
  // A colony counts for its owner.
  store::ColonyRecord colony;
  colony.name.set("Homestead");
  colony.owner = 3;
  store::RecordWriter(node.store).WriteColony(700, colony);
  node.store.Sector(700).contents = 0;
  store::RecordWriter raw(node.store);
  raw.SetSectorFlag(700, store::kFlagColony);
  raw.WriteSector(700);
  // One line at the margin and one indented: the page must mark the first as a logon and keep the
  // four spaces of the second.
  dir.Write("NEWS.VTL", "Ada <b>&co Logged on 10 Jan 24  10:00:00\r\n    Even Steven colonized a world\r\n");

  // The keys are queued before Run plays them through the main loop; the caller's text is read
  // only after it returns.
  node.Type("C\rL\r");
  node.Run([](visit::Game& g) { harness::MainLoop(g); });
  ASSERT_NE(std::string::npos, node.CallerText().find("==  ===")) << node.CallerText();
  const std::vector<TableRow> table = GameTable(node.CallerText());
  ASSERT_EQ(3u, table.size()) << node.CallerText();

  store::WorthHistory history;
  store::Worths worth{};
  for (const store::Comp w : {800000, 900000}) {
    // Worths are indexed by player number, so this is Ada's. Both rounds pass the same date yet
    // make days 1 and 2: the day counts the calls, not the calendar.
    worth[2] = w;
    store::AddWorthDay(history, doorkit::DateTime{2024, 1, 11, 4, 4, 4, 30, 0}, worth);
  }
  store::WriteWorthHistory(dir.path().string(), 1, history);

  // Taken after the last set-up write, since anything the test wrote later would look like a write
  // by the scoreboard.
  const auto before = Snapshot(dir);
  const Scoreboard board = ReadScoreboard(dir.path().string(), {{1, "web"}, {2, "telnet"}});
  EXPECT_EQ(before, Snapshot(dir)) << "the scoreboard only reads";
  ASSERT_TRUE(board.found);
  ASSERT_EQ(table.size(), board.rankings.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].name, board.rankings[i].name) << i;
    EXPECT_EQ(table[i].worth, board.rankings[i].worth) << i;
    EXPECT_EQ(table[i].rank, board.rankings[i].rank) << i;
  }
  EXPECT_EQ(100, board.rankings.front().rank);
  ASSERT_EQ(2u, board.news.size());

  const std::string page = ScoreboardPage(board, "The <Board>", 30);
  EXPECT_NE(std::string::npos, page.find("<td>Ada &lt;b&gt;&amp;co</td>")) << page;
  EXPECT_NE(std::string::npos, page.find("The &lt;Board&gt;"));
  EXPECT_NE(std::string::npos, page.find("<li class=\"logon\">Ada &lt;b&gt;&amp;co Logged on")) << page;
  EXPECT_NE(std::string::npos, page.find("<li>    Even Steven colonized a world</li>")) << page;
  EXPECT_NE(std::string::npos, page.find("content=\"30\""));
  // Looks over the whole page, so a name left unescaped in a place not checked above, such as the
  // chart, is caught too.
  EXPECT_EQ(std::string::npos, page.find("<b>"));

  // Who plays now (node 2 holds no door), the game's day and the chart of the top ten.
  ASSERT_EQ(1u, board.playing.size());
  EXPECT_EQ("Test Pilot", board.playing[0].name);
  EXPECT_EQ("web", board.playing[0].connection);
  EXPECT_EQ(2, board.day);
  ASSERT_TRUE(board.lastDailyRun);
  ASSERT_EQ(3u, board.chart.size());
  EXPECT_EQ(board.rankings[0].name, board.chart[0].name);
  const std::vector<std::pair<int, store::Comp>> adaDays = {{1, 800000}, {2, 900000}};
  EXPECT_EQ(adaDays, board.chart[0].days);
  EXPECT_NE(std::string::npos, page.find("<li>Test Pilot <span class=\"connection\">(web)</span></li>")) << page;
  EXPECT_NE(std::string::npos, page.find("Day 2 of the game. The daily run last ran 2024-01-11 at 04:04:30."));
  EXPECT_NE(std::string::npos, page.find("<polyline class=\"worth\"")) << page;
  EXPECT_EQ(std::string::npos, page.find("<script"));
  const std::string json = ScoreboardJson(board, "The <Board>");
  for (const char* field :
       {"{\"board\":\"The \\u003cBoard\\u003e\",\"found\":true,\"day\":2,\"lastDailyRun\":\"2024-01-11T04:04:30\"",
        "\"playing\":[{\"name\":\"Test Pilot\",\"connection\":\"web\"}]",
        "\"rankings\":[{\"name\":\"Ada \\u003cb\\u003e\\u0026co\",\"worth\":",
        "\"worthHistory\":[{\"name\":\"Ada \\u003cb\\u003e\\u0026co\",\"days\":[[1,800000],[2,900000]]}",
        "\"news\":[\"Ada \\u003cb\\u003e\\u0026co Logged on 10 Jan 24  10:00:00\","})
    EXPECT_NE(std::string::npos, json.find(field)) << field << "\n" << json;
}

TEST(WebScores, AGameNotYetPlayedAndDamagedFilesGiveAPageAllTheSame) {
  harness::TempGameDir empty(false);
  EXPECT_FALSE(ReadScoreboard(empty.path().string()).found);
  EXPECT_NE(std::string::npos, ScoreboardPage(ReadScoreboard(empty.path().string()), "B", 30).find("not been set up"));

  harness::TempGameDir fresh;
  const Scoreboard none = ReadScoreboard(fresh.path().string());
  EXPECT_TRUE(none.found);
  EXPECT_TRUE(none.rankings.empty());
  EXPECT_NE(std::string::npos, ScoreboardPage(none, "B", 30).find("No one is flying yet."));

  // Files cut short, positions out of range and control bytes in a name.
  harness::TempGameDir damaged;
  // Two whole records and 100 bytes of a third. Record 0 stays zero; record 1 is in use by its
  // first byte, with the alias length at offset 37 and the characters from 38.
  std::string users(store::PlayerRecord::kEncodedSize * 2 + 100, '\0');
  users[store::PlayerRecord::kEncodedSize] = 1;
  users[store::PlayerRecord::kEncodedSize + 37] = 3;  // alias length
  users.replace(store::PlayerRecord::kEncodedSize + 38, 3, "a\x01\x1b");
  damaged.Write("USERS.VTL", users);
  // One whole position, low byte first, of 0x7fff or 32767, then half of the next.
  damaged.Write("USERSEC.VTL", std::string("\xff\x7f\x01", 3));
  damaged.Write("SECTORS.VTL", std::string(40, '\xff'));
  damaged.Write("COLVAL.VTL", std::string(10, '\x01'));
  damaged.Write("NEWS.VTL", "bad \x01\x1b[2J line\r\n");
  const Scoreboard board = ReadScoreboard(damaged.path().string());
  EXPECT_TRUE(board.rankings.empty());
  const std::string page = ScoreboardPage(board, "B", 30);
  EXPECT_NE(std::string::npos, page.find("bad ..[2J line")) << page;

  // A galaxy still being made: the player file ends inside the second record and most
  // files are not there yet; the whole record counts.
  harness::TempGameDir making;
  store::PlayerRecord rec;
  rec.inUse = 1;
  rec.alias.set("first one");
  rec.credits = 5000;
  rec.shipFlags = 1;
  std::string first(store::PlayerRecord::kEncodedSize, '\0');
  // The span has a fixed extent, so the buffer must be exactly one encoded record long.
  rec.Encode(std::span<std::uint8_t, store::PlayerRecord::kEncodedSize>(
      reinterpret_cast<std::uint8_t*>(first.data()), first.size()));
  making.Write("USERS.VTL", std::string(store::PlayerRecord::kEncodedSize, '\0') + first + first.substr(0, 100));
  // Positions take two bytes each, so slots 0 and 1 are both in sector 5. The length is given
  // because the literal contains zero bytes.
  making.Write("USERSEC.VTL", std::string("\x05\x00\x05\x00", 4));
  const Scoreboard partial = ReadScoreboard(making.path().string());
  ASSERT_EQ(1u, partial.rankings.size());
  EXPECT_EQ("First One", partial.rankings[0].name);
  EXPECT_EQ(5000, partial.rankings[0].worth);
}

}  // namespace
}  // namespace host
