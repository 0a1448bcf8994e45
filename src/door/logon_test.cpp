// Logon, new players, ship loss and rebuilding.
#include "door/logon.h"

#include <gtest/gtest.h>

#include "doorkit/text_helpers.h"
#include "store/test_record_writer.h"
#include "testing/harness.h"
#include "testing/test_node.h"
#include "visit/new_ship.h"
#include "visit/ship_loss.h"

namespace {

using harness::TestNode;

// Each test starts with a fresh game directory and one node on it. Answers are queued as keys
// before Logon runs, so a test's key string has to match the order of the questions exactly.
class LogonTest : public ::testing::Test {
 protected:
  // A player record of our own in slot n.
  store::PlayerRecord Player(int n, const std::string& bbsName, const std::string& alias) {
    store::PlayerRecord rec;
    rec.inUse = 1;
    rec.bbsName.set(bbsName);
    rec.alias.set(alias);
    visit::NewShip(rec, node.game.config);
    // Only the record is written, no position: the player stays in sector 0 until a test or Logon
    // places it.
    store::RecordWriter(node.store).WritePlayer(n, rec);
    return rec;
  }
  TestNode::End Logon(const std::string& keys) {
    node.Type(keys);
    return node.Run(door::Logon);
  }
  std::array<std::uint8_t, 80> NodeBytes(int n) {
    std::array<std::uint8_t, 80> bytes{};
    node.store.ReadNodeBytes(n, bytes);
    return bytes;
  }

  harness::TempGameDir dir;
  TestNode node{dir};
};

TEST_F(LogonTest, FirstCallerWithoutAliasPlaysUnderTheBbsName) {
  // N turns down an alias, and Y then confirms the BBS name.
  ASSERT_EQ(TestNode::End::kReturned, Logon("N\rY\r"));
  EXPECT_EQ(1, node.store.currentPlayer);
  EXPECT_EQ(1, node.store.currentSector);
  EXPECT_EQ(1, node.store.PlayerSector(1));
  store::PlayerRecord rec;
  node.store.ReadPlayer(1, rec);
  EXPECT_EQ("TEST PILOT", rec.bbsName.str());
  EXPECT_EQ("TEST PILOT", rec.alias.str());
  EXPECT_EQ(1, rec.shipFlags);
  EXPECT_EQ(125000, rec.credits);
  EXPECT_EQ(1500, rec.energy);
  EXPECT_EQ(10, rec.probes);
  EXPECT_NE(std::string::npos, node.CallerText().find("Is \"Test Pilot\" ok (Y/N) ? Y\n"));
  EXPECT_EQ(1, NodeBytes(1)[0]);
  // Logon lines stand at the first column.
  EXPECT_EQ(0u, dir.Read("NEWS.VTL").find("Test Pilot Logged on 10 Jan 24  10:00:"));
}

TEST_F(LogonTest, ReturningCallerIsFoundByBbsName) {
  Player(7, "TEST PILOT", "ACE");
  node.store.SetPlayerSector(7, 345);
  ASSERT_EQ(TestNode::End::kReturned, Logon(""));
  EXPECT_EQ(7, node.store.currentPlayer);
  EXPECT_EQ(345, node.store.currentSector);
  EXPECT_EQ(std::string::npos, node.CallerText().find("alias"));
}

TEST_F(LogonTest, AliasTakenAsAnotherPlayersAliasOrBbsNameIsRefused) {
  Player(1, "JOHN DOE", "JD");
  // Five rounds of alias, name and confirmation: john doe matches player 1's BBS name, jd its
  // alias, and The Cabal a name this test never stores, so one the new game already holds. The
  // first Ace is turned down with N, the second accepted, which leaves three refusals.
  ASSERT_EQ(TestNode::End::kReturned, Logon("Y\rjohn doe\rY\rY\rjd\rY\rY\rThe Cabal\rY\rY\rAce\rN\rY\rAce\rY\r"));
  EXPECT_EQ(3, [&] {
    const std::string text = node.CallerText();
    int n = 0;
    for (auto p = text.find("Somebody is already using that name!"); p != std::string::npos;
         p = text.find("Somebody is already using that name!", p + 1))
      ++n;
    return n;
  }());
  EXPECT_EQ(2, node.store.currentPlayer);
  EXPECT_EQ("ACE", node.store.player.alias.str());
  EXPECT_EQ("TEST PILOT", node.store.player.bbsName.str());
}

TEST_F(LogonTest, BlankAliasIsAskedAgain) {
  // An empty name and one of three spaces lead straight back to the alias question, so only Nova
  // needs a confirming Y.
  ASSERT_EQ(TestNode::End::kReturned, Logon("Y\r\rY\r   \rY\rNova\rY\r"));
  EXPECT_EQ("NOVA", node.store.player.alias.str());
}

TEST_F(LogonTest, AliasIsCutTo25Characters) {
  ASSERT_EQ(TestNode::End::kReturned, Logon("Y\r" + std::string(40, 'q') + "\rY\r"));
  EXPECT_EQ(std::string(25, 'Q'), node.store.player.alias.str());
}

TEST_F(LogonTest, LongBbsNameIsFoundAgain) {
  // The full name is 30 + 1 + 30 = 61 characters, but a record holds 35: the A's, the space and
  // four B's. The caller's name has to be cut the same way before it is compared.
  TestNode caller(dir, {.node = 2, .firstName = std::string(30, 'A'), .lastName = std::string(30, 'B')});
  caller.Type("N\rY\r");
  ASSERT_EQ(TestNode::End::kReturned, caller.Run(door::Logon));
  const int first = caller.store.currentPlayer;
  ASSERT_EQ(TestNode::End::kReturned, caller.Run(door::Logon));
  EXPECT_EQ(first, caller.store.currentPlayer);
}

TEST_F(LogonTest, NoRoomEndsTheProgram) {
  store::PlayerRecord rec;
  rec.inUse = 1;
  // Fills every number a caller can get, each under its own name, so the claim fails for want of
  // room and not over the name.
  for (int n = 1; n <= 200; ++n) {
    rec.bbsName.set("P" + std::to_string(n));
    rec.alias.set("P" + std::to_string(n));
    store::RecordWriter(node.store).WritePlayer(n, rec);
  }
  EXPECT_EQ(TestNode::End::kProgramEnd, Logon("N\rY\r"));
  EXPECT_EQ(0, node.exitCode);
  EXPECT_NE(std::string::npos, node.CallerText().find("Sorry, but there is no more room.\n"));
}

TEST_F(LogonTest, ShipDestroyedTodayWaitsAndLeavesTheNodeFree) {
  Player(4, "TEST PILOT", "ACE");
  node.store.SetPlayerSector(4, 99);
  visit::ShipDestroyed(node.game, 4);
  EXPECT_EQ(0, node.store.PlayerSector(4));
  EXPECT_EQ(TestNode::End::kProgramEnd, Logon(""));
  // With kRebuildDays at 1 and no day passed since the loss, 1 - 0 = 1 day is left.
  EXPECT_EQ(
      "Looks like your ship was destroyed!\n"
      "\n"
      "It will take the Trader's Guild another 1 days to create a new ship for\n"
      "you. You may log back on then.\n",
      node.CallerText());
  // The program ends before Logon reaches RegisterNode, so the presence record is still blank.
  EXPECT_EQ((std::array<std::uint8_t, 80>{}), NodeBytes(1));
}

TEST_F(LogonTest, ShipRebuiltAfterOneDayInSectorOne) {
  store::PlayerRecord rec = Player(4, "TEST PILOT", "ACE");
  visit::ShipDestroyed(node.game, 4);
  // Read again because ShipDestroyed changed the stored record; writing back the older copy would
  // bring the ship back.
  node.store.ReadPlayer(4, rec);
  // 1 < kRebuildDays is false, so the ship is rebuilt. The odd values below show that the new ship
  // resets them.
  rec.daysSinceLoss = 1;
  rec.credits = 5;
  rec.energy = 0;
  rec.lastMailRead = 12;
  store::RecordWriter(node.store).WritePlayer(4, rec);
  ASSERT_EQ(TestNode::End::kReturned, Logon(""));
  EXPECT_NE(std::string::npos,
            node.CallerText().find("The Trader's Guild has built you a new ship. However, they are not happy\n"
                                   "about the loss of your previous one.\n"));
  node.store.ReadPlayer(4, rec);
  EXPECT_EQ(1, rec.shipFlags);
  EXPECT_EQ(125000, rec.credits);
  EXPECT_EQ(1500, rec.energy);
  EXPECT_EQ(0, rec.lastMailRead);
  EXPECT_EQ(0, rec.daysSinceLoss);
  EXPECT_EQ(1, node.store.currentSector);
  EXPECT_EQ(1, node.store.PlayerSector(4));
}

TEST_F(LogonTest, ShipWithoutPositionIsPlacedInSectorOne) {
  Player(4, "TEST PILOT", "ACE");
  ASSERT_EQ(0, node.store.PlayerSector(4));
  // The ship is intact, so ShipLost is not run; Logon itself has to turn sector 0 into 1, in
  // memory and on file.
  ASSERT_EQ(TestNode::End::kReturned, Logon(""));
  EXPECT_EQ(1, node.store.currentSector);
  EXPECT_EQ(1, node.store.PlayerSector(4));
}

TEST_F(LogonTest, ShipDestroyedLeavesNewsAndKeepsTheRest) {
  store::PlayerRecord rec = Player(4, "SOME ONE", "BLUE MAX");
  rec.credits = 777;
  store::RecordWriter(node.store).WritePlayer(4, rec);
  visit::ShipDestroyed(node.game, 4);
  node.store.ReadPlayer(4, rec);
  EXPECT_EQ(0, rec.shipFlags);
  EXPECT_EQ(777, rec.credits);
  // A device that came with the ship stays in the record although the ship is gone.
  EXPECT_EQ(3, rec.devices[2].kind);
  EXPECT_NE(std::string::npos, dir.Read("NEWS.VTL").find("    Blue Max was destroyed.\r\n"));
  store::PlayerNewsRecord news;
  node.store.ReadPlayerNews(node.store.PlayerNewsCount() - 1, news);
  EXPECT_EQ(4, news.recipient);
  EXPECT_EQ("Your ship was destroyed.", news.text.str());
}

}  // namespace
