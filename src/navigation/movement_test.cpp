#include "navigation/movement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "comms/node_table.h"
#include "store/node_lock.h"
#include "store/test_record_writer.h"
#include "testing/test_node.h"

namespace navigation {
namespace {

using harness::QuietNode;

// Node 1 flies player 1 from sector 10; sector 13 warps to 10 but not back.
class MoveTest : public ::testing::Test {
 protected:
  MoveTest() {
    harness::SetWarps(one.store, 10, {11, 0, 12});
    harness::SetWarps(one.store, 11, {10});
    harness::SetWarps(one.store, 13, {10});
    harness::SetWarps(one.store, 20, {20});
    harness::SetWarps(one.store, 30, {});
    one.Board(1, "ZED KOR", 10);
    std::filesystem::remove(dir.File("USCHG2.VTL"));  // left by boarding
  }

  std::string Move(const std::string& answer) { return one.Run(MoveCommand, answer + "\r"); }
  store::Comp Energy() {
    store::PlayerRecord rec;
    one.store.ReadPlayer(1, rec);
    return rec.energy;
  }
  void SetEnergy(store::Comp energy) {
    one.store.player.energy = energy;
    store::RecordWriter(one.store).SaveCurrentPlayer();
  }
  // Player p in `sector`, shown as sitting at `node` without running it.
  void Seat(int p, int sector, int node) {
    one.store.SetPlayerSector(p, sector);
    if (node == 0) return;
    comms::NodeRecord rec;
    rec.active = 1;
    rec.player = static_cast<std::int16_t>(p);
    rec.alias.set("Other");
    comms::WriteNode(one.store, node, rec);
    // A record is only believed while its node holds its lock, as a running node does.
    if (auto lock = store::NodeLock::Acquire(dir.path().string(), node)) running.push_back(std::move(*lock));
  }
  bool HasMessages(int node) { return comms::HasNodeMessages(one.store, node); }

  harness::TempGameDir dir;
  QuietNode one{dir, 1};
  std::vector<store::NodeLock> running;
};

TEST_F(MoveTest, ShowsTheWarpsAndMovesPayingTheCost) {
  const std::string text = Move("12");
  EXPECT_NE(text.find("<Move>\n\nWarps lead to: 11, 12\nMove to what sector ? 12\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(12, one.store.currentSector);
  EXPECT_EQ(12, one.store.PlayerSector(1));
  EXPECT_EQ(999, Energy());
  EXPECT_TRUE(dir.Exists("USCHG2.VTL")) << "the other nodes are told of the new position";
}

TEST_F(MoveTest, ASectorWithoutWarpsListsNothing) {
  one.store.currentSector = 30;
  EXPECT_NE(Move("").find("Warps lead to: \nMove to what sector ? "), std::string::npos);
}

TEST_F(MoveTest, RefusalsChangeNothing) {
  struct Case {
    std::string answer;
    const char* refusal;
  };
  const Case cases[] = {
      {"", "<Abort>"},        {"0", "<Abort>"},   {"2001", "<Abort>"}, {"-5", "<Abort>"},
      {"word", "<Abort>"},    {"70011", "<Abort>"},
      {"13", "<Invalid>"},  // 13 warps to 10, but 10 does not warp to 13
      {"14", "<Invalid>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::string text = Move(c.answer);
    EXPECT_NE(text.find(std::string(c.refusal) + "\n"), std::string::npos) << text;
    EXPECT_EQ(10, one.store.currentSector);
    EXPECT_EQ(10, one.store.PlayerSector(1));
    EXPECT_EQ(1000, Energy());
  }
  EXPECT_FALSE(dir.Exists("USCHG2.VTL"));
}

TEST_F(MoveTest, EnergyExactlyTheCostIsEnough) {
  SetEnergy(1);  // the starting ship pays 1 a warp
  Move("11");
  EXPECT_EQ(11, one.store.currentSector);
  EXPECT_EQ(0, Energy());
  EXPECT_NE(Move("10").find("You don't have enough energy remaining!\n"), std::string::npos);
  EXPECT_EQ(11, one.store.currentSector);
  EXPECT_EQ(0, Energy());
}

TEST_F(MoveTest, DisabledEnginesCannotMove) {
  one.store.player.devices[0].disabled = 1;  // slot 1 holds the engines
  store::RecordWriter(one.store).SaveCurrentPlayer();
  EXPECT_NE(Move("11").find("You have no functional engines!\n"), std::string::npos);
  EXPECT_EQ(10, one.store.currentSector);
  EXPECT_EQ(1000, Energy());
}

TEST_F(MoveTest, NoticesReachEveryNodeOfThePlayersInBothSectors) {
  Seat(2, 11, 2);  // waits in the new sector
  Seat(3, 10, 3);  // stays behind, on nodes 3 and 4
  Seat(3, 10, 4);
  Seat(4, 10, 0);  // in the old sector but not playing
  Seat(5, 12, 5);  // elsewhere
  Move("11");
  QuietNode two{dir, 2};
  EXPECT_EQ("Zed Kor has just enetered the sector.\n", two.Messages());
  EXPECT_EQ("Zed Kor has just left the sector.\r\n",
            dir.Read("NODEMSG3.VTL"));
  EXPECT_EQ(dir.Read("NODEMSG3.VTL"), dir.Read("NODEMSG4.VTL"));
  EXPECT_FALSE(HasMessages(5));
  EXPECT_FALSE(HasMessages(1)) << "the mover hears nothing of his own move";
}

TEST_F(MoveTest, AWarpToItselfCostsOneMoveAndSendsBothNotices) {
  one.store.currentSector = 20;
  one.store.SaveCurrentSector();
  Seat(2, 20, 2);
  Move("20");
  EXPECT_EQ(20, one.store.currentSector);
  EXPECT_EQ(999, Energy());
  EXPECT_EQ("Zed Kor has just enetered the sector.\r\nZed Kor has just left the sector.\r\n",
            dir.Read("NODEMSG2.VTL"));
}

// Two nodes in one process on one directory: node 2's player flies into the sector
// where node 1's player waits; node 1 hears of it at its next poll and sees him there.
TEST(MoveBetweenNodes, TheWaitingNodeHearsTheArrival) {
  harness::TempGameDir dir;
  QuietNode one{dir, 1};
  harness::SetWarps(one.store, 40, {41});
  one.Board(1, "ZED KOR", 41);
  QuietNode two{dir, 2};
  two.Board(2, "ann vey", 40);

  two.Run(MoveCommand, "41\r");
  EXPECT_EQ(41, two.store.PlayerSector(2));
  one.Tick();
  EXPECT_EQ(41, one.store.PlayerSector(2)) << "node 1 re-reads the positions after the signal";
  EXPECT_EQ("Ann Vey has just enetered the sector.\n", one.Messages());
  EXPECT_EQ("", two.Messages());

  harness::SetWarps(one.store, 41, {40});
  two.Tick();
  one.Run(MoveCommand, "40\r");
  EXPECT_EQ("Zed Kor has just left the sector.\n", two.Messages());
}

}  // namespace
}  // namespace navigation
