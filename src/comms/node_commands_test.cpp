/*
 * Runs SAY, YELL and LIST against a temporary game directory and compares the caller's screen with
 * the message files left for each node. The fixture boards one real node and seats further players
 * by writing their records directly, so their deliveries are read from the files. The last test
 * boards two real nodes instead and reads the messages as each of them shows them. A message file
 * has to be checked before Messages is called, because showing the lines removes it.
 */
#include "comms/node_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comms/node_table.h"
#include "store/node_lock.h"
#include "testing/test_node.h"

namespace comms {
namespace {

using harness::QuietNode;

// Player 1 "Zed Kor" plays on node 1 in sector 10.
class NodeCommandsTest : public ::testing::Test {
 protected:
  NodeCommandsTest() { one.Board(1, "ZED KOR", 10); }

  // Player p in `sector`, shown as playing at `node` without running it.
  void Seat(int p, int sector, int node, const std::string& alias = "Other") {
    one.store.SetPlayerSector(p, sector);
    NodeRecord rec;
    rec.active = 1;
    rec.player = static_cast<std::int16_t>(p);
    rec.alias.set(alias);
    // The length is passed because the text ends in a character 0, which a plain C string would
    // drop: 19 visible characters and the 0 make 20.
    rec.timeOn.set(std::string("10 Jan 24  09:30:00\0", 20));
    WriteNode(one.store, node, rec);
    // A record is only believed while its node holds its lock, as a running node does.
    if (auto lock = store::NodeLock::Acquire(dir.path().string(), node)) running.push_back(std::move(*lock));
  }
  // Returns what the caller saw while the command ran, with keys as the typed answer to its
  // prompt.
  std::string Say(const std::string& line, const std::string& keys = "") {
    return one.Run([&](visit::Game& g) { SayCommand(g, line); }, keys);
  }
  // A missing file reads as empty, so "" means that nothing was sent to the node.
  std::string Waiting(int node) {
    const std::string name = "NODEMSG" + std::to_string(node) + ".VTL";
    return dir.Exists(name) ? dir.Read(name) : "";
  }

  // Declared first, so the directory is built before the node and the locks that use it and is
  // destroyed after them.
  harness::TempGameDir dir;
  QuietNode one{dir, 1};
  // Keeps the locks for the whole test; without them ReadNode would clear the seated records.
  std::vector<store::NodeLock> running;
};

TEST_F(NodeCommandsTest, SayFormsWithAndWithoutABlank) {
  struct Case {
    std::string line;
    std::string keys;
    std::string prompt;
    std::string delivered;
  };
  const Case cases[] = {
      {"SAY", "hello there\r", "Say what ? hello there\n", "Zed Kor says: hello there\r\n"},
      {"say", "x\r", "Say what ? x\n", "Zed Kor says: x\r\n"},
      {"SAY hi", "", "", "Zed Kor says:  hi\r\n"},
      {"SAYhi", "", "", "Zed Kor says: hi\r\n"},
      {"Say Mixed Case", "", "", "Zed Kor says:  Mixed Case\r\n"},
      {"SAY", "\r", "Say what ? \n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.prompt, Say(c.line, c.keys));
    EXPECT_EQ(c.delivered, Waiting(1)) << "alone in the sector, only the speaker hears it";
    // On screen the line ends in "\n" where the file has "\r\n", so two characters are cut and one
    // is added. The empty case is apart because it must show nothing, not a blank line. Messages
    // also empties the file for the next case.
    EXPECT_EQ(c.delivered.empty() ? "" : c.delivered.substr(0, c.delivered.size() - 2) + "\n",
              one.Messages());
  }
}

TEST_F(NodeCommandsTest, SayReachesThePlayersOfTheSectorOnEveryNodeTheyAreOn) {
  Seat(2, 10, 2);
  Seat(2, 10, 5);  // the same player on a second node
  Seat(3, 11, 3);  // elsewhere
  Say("SAY hi");
  EXPECT_EQ("Zed Kor says:  hi\r\n", Waiting(1));
  EXPECT_EQ("Zed Kor says:  hi\r\n", Waiting(2));
  EXPECT_EQ("Zed Kor says:  hi\r\n", Waiting(5));
  EXPECT_EQ("", Waiting(3));
}

TEST_F(NodeCommandsTest, YellReachesEveryActiveNode) {
  Seat(2, 10, 2);
  Seat(3, 11, 3);
  NodeRecord gone;
  gone.player = 4;  // a record that names a player but is not active
  // Node 4 holds no lock either, so reading the table clears this record.
  WriteNode(one.store, 4, gone);
  // Typed ahead, so the answer is ready when the prompt reads its line.
  one.io.Type("all hands\r");
  YellCommand(one.game, "YELL");
  EXPECT_EQ("Yell what ? all hands\n", one.io.CallerText());
  YellCommand(one.game, "YELL hi");
  YellCommand(one.game, "YELLhi");
  // Nobody shows messages between the three yells, so each file collects all three lines in the
  // order sent.
  const std::string expected = "Zed Kor says: all hands\r\nZed Kor says:  hi\r\nZed Kor says: hi\r\n";
  EXPECT_EQ(expected, Waiting(1));
  EXPECT_EQ(expected, Waiting(2));
  EXPECT_EQ(expected, Waiting(3));
  EXPECT_EQ("", Waiting(4));
}

TEST_F(NodeCommandsTest, ListShowsTheActiveNodes) {
  one.io.ClearReceived();
  NodeReport(one.game);
  const std::string own = "   1  Zed Kor               10 Jan 24  10:00:01";
  // The character 0 is added as a char, since inside a literal it would end the string.
  EXPECT_EQ(std::string("<Node Report>\n\n"
                        "Node  Name                  Time On             \n"
                        "----  --------------------  --------------------\n") +
                own + '\0' + "\n",
            one.io.CallerText());

  // The alias has 28 characters; the list keeps the first 20, "A Very Long Alias In".
  Seat(2, 10, 7, "A Very Long Alias Indeed Cut");
  one.io.ClearReceived();
  NodeReport(one.game);
  EXPECT_NE(one.io.CallerText().find(std::string("   7  A Very Long Alias In  10 Jan 24  09:30:00") +
                                       '\0' + "\n"),
            std::string::npos);
}

// Two nodes in one process on one directory.
TEST(NodeCommandsBetweenNodes, SayAndListAcrossNodes) {
  harness::TempGameDir dir;
  QuietNode one{dir, 1};
  one.Board(1, "ZED KOR", 10);
  QuietNode two{dir, 2};
  two.Board(2, "ANN VEY", 10);
  one.Tick();  // node 1 takes in node 2's arrival at its next poll
  SayCommand(one.game, "SAY hello");
  // Both players are in sector 10, so the listener and the speaker each get the line.
  EXPECT_EQ("Zed Kor says:  hello\n", two.Messages());
  EXPECT_EQ("Zed Kor says:  hello\n", one.Messages());
  two.io.ClearReceived();
  NodeReport(two.game);
  const std::string list = two.io.CallerText();
  EXPECT_NE(list.find("   1  Zed Kor "), std::string::npos);
  EXPECT_NE(list.find("   2  Ann Vey "), std::string::npos);
}

}  // namespace
}  // namespace comms
