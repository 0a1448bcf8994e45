// Public and personal news.
#include "news/news_log.h"

#include <gtest/gtest.h>

#include "store/record_blocks.h"
#include "testing/harness.h"
#include "testing/test_node.h"
#include "visit/news_writers.h"

namespace {

// The member order matters: node is built from dir, so dir has to come first. SetUp leaves an
// empty public news file and no received text, so the expectations hold just what a test itself
// causes.
class NewsLogTest : public ::testing::Test {
 protected:
  void SetUp() { node.CreatePlayer(); dir.Write("NEWS.VTL", ""); node.ClearReceived(); }
  harness::TempGameDir dir;
  harness::TestNode node{dir};
};

// The words "logged on", in any mix of case and anywhere in the text, put a line at the first
// column; other lines get four blanks in front. The third entry is no logon, but it contains the
// words and so stands unindented.
TEST_F(NewsLogTest, OnlyLogonLinesStandAtTheFirstColumn) {
  store::PlayerRecord rec;
  rec.alias.set("BLUE MAX");
  news::LogNews(node.store, rec, "Logged on 05 Mar 94  14:07:09");
  news::LogNews(node.store, rec, "was destroyed.");
  news::LogNews(node.store, rec, "says he LoGgEd On twice");
  // The file holds CR LF line ends, while the caller's text below is compared with bare line
  // feeds.
  EXPECT_EQ(
      "Blue Max Logged on 05 Mar 94  14:07:09\r\n"
      "    Blue Max was destroyed.\r\n"
      "Blue Max says he LoGgEd On twice\r\n",
      dir.Read("NEWS.VTL"));
  news::ShowNews(node.game);
  EXPECT_EQ(
      "Blue Max Logged on 05 Mar 94  14:07:09\n"
      "    Blue Max was destroyed.\n"
      "Blue Max says he LoGgEd On twice\n",
      node.CallerText());
  // Logon lines in green, the indented ones in white.
  EXPECT_NE(std::string::npos, node.io.Received().find("\x1b[0;32mBlue Max Logged"));
  EXPECT_NE(std::string::npos, node.io.Received().find("\x1b[1;37m    Blue Max was"));
}

// SetUp leaves an empty file, so it has to be removed to test a missing one.
TEST_F(NewsLogTest, NoNewsFile) {
  std::filesystem::remove(dir.File("NEWS.VTL"));
  news::ShowNews(node.game);
  EXPECT_EQ("No news at this time.\n", node.CallerText());
}

TEST_F(NewsLogTest, PersonalNewsShownOnceAndCut) {
  news::ShowPlayerNews(node.game);
  EXPECT_EQ("What happened since your last logon:\nNo news.\n", node.CallerText());

  const int me = node.store.currentPlayer;
  // Records 1 and 3 are the player's own and record 2 is somebody else's, so the display has to
  // step over one in the middle.
  news::AddPlayerNews(node.store, me, "First.");
  news::AddPlayerNews(node.store, me + 1, "Not yours.");
  news::AddPlayerNews(node.store, me, std::string(100, 'x'));
  node.ClearReceived();
  news::ShowPlayerNews(node.game);
  EXPECT_EQ("What happened since your last logon:\nFirst.\n" + std::string(80, 'x') + "\n",
            node.CallerText());
  // A shown record stays in the file with 1000 added to its recipient: player 1 becomes 1001 and
  // no longer matches on the next display. Record 2 keeps its plain number.
  store::PlayerNewsRecord rec;
  node.store.ReadPlayerNews(1, rec);
  EXPECT_EQ(me + 1000, rec.recipient);
  node.store.ReadPlayerNews(2, rec);
  EXPECT_EQ(me + 1, rec.recipient);

  node.ClearReceived();
  news::ShowPlayerNews(node.game);
  EXPECT_EQ("What happened since your last logon:\nNo news.\n", node.CallerText());
}

// More records than one block read holds: every one of the player's news on both sides
// of the block edges is shown once, in order, and only those are marked.
TEST_F(NewsLogTest, PersonalNewsAcrossBlocks) {
  const int me = node.store.currentPlayer;
  const int perBlock = static_cast<int>(store::kBlockBytes / store::PlayerNewsRecord::kEncodedSize);
  const int count = 2 * perBlock + 10;
  // Besides the multiples of 97 and the last record, the four from perBlock - 1 to perBlock + 2
  // are the player's, two on each side of the first block edge.
  auto mine = [&](int n) { return n % 97 == 0 || (n >= perBlock - 1 && n <= perBlock + 2) || n == count; };
  std::string expected = "What happened since your last logon:\n";
  for (int n = 1; n <= count; ++n) {
    news::AddPlayerNews(node.store, mine(n) ? me : me + 1, "News " + std::to_string(n));
    if (mine(n)) expected += "News " + std::to_string(n) + "\n";
  }
  node.ClearReceived();
  news::ShowPlayerNews(node.game);
  EXPECT_EQ(expected, node.CallerText());
  // The other player's records are checked too, so a mark written to the wrong record shows up
  // with its number.
  for (int n = 1; n <= count; ++n) {
    store::PlayerNewsRecord rec;
    node.store.ReadPlayerNews(n, rec);
    ASSERT_EQ(mine(n) ? me + 1000 : me + 1, rec.recipient) << n;
  }
}

}  // namespace
