// Public and personal news.
#include "news/news_log.h"

#include <gtest/gtest.h>

#include "testing/harness.h"
#include "testing/test_node.h"

namespace {

class NewsLogTest : public ::testing::Test {
 protected:
  void SetUp() { node.CreatePlayer(); dir.Write("NEWS.VTL", ""); node.ClearReceived(); }
  harness::TempGameDir dir;
  harness::TestNode node{dir};
};

TEST_F(NewsLogTest, OnlyLogonLinesStandAtTheFirstColumn) {
  store::PlayerRecord rec;
  rec.alias.set("BLUE MAX");
  news::LogNews(node.store, rec, "Logged on 05 Mar 94  14:07:09");
  news::LogNews(node.store, rec, "was destroyed.");
  news::LogNews(node.store, rec, "says he LoGgEd On twice");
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

TEST_F(NewsLogTest, NoNewsFile) {
  std::filesystem::remove(dir.File("NEWS.VTL"));
  news::ShowNews(node.game);
  EXPECT_EQ("No news at this time.\n", node.CallerText());
}

TEST_F(NewsLogTest, PersonalNewsShownOnceAndCut) {
  news::ShowPlayerNews(node.game);
  EXPECT_EQ("What happened since your last logon:\nNo news.\n", node.CallerText());

  const int me = node.store.currentPlayer;
  news::AddPlayerNews(node.store, me, "First.");
  news::AddPlayerNews(node.store, me + 1, "Not yours.");
  news::AddPlayerNews(node.store, me, std::string(100, 'x'));
  node.ClearReceived();
  news::ShowPlayerNews(node.game);
  EXPECT_EQ("What happened since your last logon:\nFirst.\n" + std::string(80, 'x') + "\n",
            node.CallerText());
  store::PlayerNewsRecord rec;
  node.store.ReadPlayerNews(1, rec);
  EXPECT_EQ(me + 1000, rec.recipient);
  node.store.ReadPlayerNews(2, rec);
  EXPECT_EQ(me + 1, rec.recipient);

  node.ClearReceived();
  news::ShowPlayerNews(node.game);
  EXPECT_EQ("What happened since your last logon:\nNo news.\n", node.CallerText());
}

// Far more records than one block read holds: every one of the player's news across
// the block edges is shown once, in order, and only those are marked.
TEST_F(NewsLogTest, PersonalNewsAcrossManyBlocks) {
  const int me = node.store.currentPlayer;
  std::string expected = "What happened since your last logon:\n";
  for (int i = 1; i <= 1000; ++i) {
    const bool mine = i % 97 == 0 || i == 255 || i == 256 || i == 257 || i == 1000;
    news::AddPlayerNews(node.store, mine ? me : me + 1, "News " + std::to_string(i));
    if (mine) expected += "News " + std::to_string(i) + "\n";
  }
  node.ClearReceived();
  news::ShowPlayerNews(node.game);
  EXPECT_EQ(expected, node.CallerText());
  for (int n = 1; n <= 1000; ++n) {
    store::PlayerNewsRecord rec;
    node.store.ReadPlayerNews(n, rec);
    const bool mine = n % 97 == 0 || n == 255 || n == 256 || n == 257 || n == 1000;
    ASSERT_EQ(mine ? me + 1000 : me + 1, rec.recipient) << n;
  }
}

}  // namespace
