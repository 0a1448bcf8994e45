/*
 * Follows messages from SendNodeMessage through the files to the receiver's screen. Sending
 * appends to NODEMSG<n>.VTL; showing renames that file to NODEMSG<n>.TAK, then reads and removes
 * it. The tests look at both names to see that lines come out once and in order, even after an
 * interrupted run or during steady sending.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "comms/node_table.h"
#include "doorkit/program_end.h"
#include "testing/test_node.h"

namespace comms {
namespace {

using harness::QuietNode;

class NodeMessagesTest : public ::testing::Test {
 protected:
  harness::TempGameDir dir;
  QuietNode one{dir, 1};
};

TEST_F(NodeMessagesTest, LinesAreAppendedAndShownTogetherOnce) {
  EXPECT_FALSE(HasNodeMessages(one.store, 1));
  SendNodeMessage(one.store, 1, "first");
  SendNodeMessage(one.store, 1, "second");
  EXPECT_EQ("first\r\nsecond\r\n", dir.Read("NODEMSG1.VTL"));
  EXPECT_TRUE(HasNodeMessages(one.store, 1));
  EXPECT_EQ("first\nsecond\n", one.Messages());
  EXPECT_FALSE(HasNodeMessages(one.store, 1));
  EXPECT_FALSE(dir.Exists("NODEMSG1.VTL"));
  EXPECT_FALSE(dir.Exists("NODEMSG1.TAK"));
  EXPECT_EQ("", one.Messages());
}

TEST_F(NodeMessagesTest, AMessageToAnEmptyNodeWaitsForItsNextLogon) {
  // No node 6 is running; sending does not check for one and just creates the file.
  SendNodeMessage(one.store, 6, "nobody hears this");
  EXPECT_TRUE(dir.Exists("NODEMSG6.VTL"));
}

TEST_F(NodeMessagesTest, ABatchLeftByAnEarlierRunIsShownFirstNotOverwritten) {
  // Stands for a run that ended between taking the batch over and removing it.
  dir.Write("NODEMSG1.TAK", "taken before the end\r\n");
  SendNodeMessage(one.store, 1, "sent since");
  EXPECT_TRUE(HasNodeMessages(one.store, 1));
  EXPECT_EQ("taken before the end\nsent since\n", one.Messages());
  EXPECT_FALSE(HasNodeMessages(one.store, 1));
}

TEST_F(NodeMessagesTest, AnUnreadableMessageFileIsFatalAndNamed) {
  // A directory under the file's name makes the append fail.
  std::filesystem::create_directory(dir.File("NODEMSG2.VTL"));
  try {
    SendNodeMessage(one.store, 2, "x");
    FAIL() << "appending to a directory succeeded";
  } catch (const doorkit::FatalFileError& e) {
    EXPECT_EQ(dir.File("NODEMSG2.VTL"), e.file());
  }
}

// A second node appends as fast as it can while this node shows and clears its
// messages: every line arrives exactly once. Reading the file and then deleting it
// would drop the lines written in between.
TEST_F(NodeMessagesTest, NothingIsLostWhileAnotherNodeKeepsSending) {
  constexpr int kLines = 3000;
  // The sending thread uses its own node, so the two threads do not share a Store.
  QuietNode two{dir, 2};
  std::atomic<bool> done{false};
  std::thread sender([&] {
    for (int i = 0; i < kLines; ++i) SendNodeMessage(two.store, 1, "line " + std::to_string(i));
    done = true;
  });
  std::string shown;
  while (!done) {
    if (HasNodeMessages(one.store, 1)) shown += one.Messages();
    std::this_thread::yield();
  }
  sender.join();
  // Picks up lines sent after the loop's last look, and must follow the join.
  shown += one.Messages();

  std::istringstream lines(shown);
  std::set<std::string> seen;
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) seen.insert(line);
  EXPECT_EQ(kLines, count);
  // The count alone could hide one lost line behind one shown twice: that gives 3000 lines but
  // only 2999 different ones.
  EXPECT_EQ(std::size_t{kLines}, seen.size());
}

}  // namespace
}  // namespace comms
