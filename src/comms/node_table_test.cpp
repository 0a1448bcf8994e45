/*
 * Checks the presence records that tell the nodes of one game who is playing: their 80-byte
 * layout, and how they are registered, read back and cleared. The table tests board a player on a
 * QuietNode in a temporary directory, and where a record must be cleared they compare the raw
 * bytes on file, so a change held only in memory fails. Records for other nodes are written by
 * hand, and a NodeLock held or dropped decides whether they count as running.
 */
#include "comms/node_table.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "doorkit/clock.h"
#include "store/node_lock.h"
#include "store/test_record_writer.h"
#include "testing/test_node.h"

namespace comms {
namespace {

using harness::QuietNode;

TEST(NodeRecordTest, RoundTripKeepsEveryByte) {
  std::array<std::uint8_t, NodeRecord::kEncodedSize> bytes;
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{7});
  bytes[3] = 4;  // alias length, with junk past it
  NodeRecord rec;
  rec.Decode(bytes);
  EXPECT_EQ(7, rec.active);
  // The fill counts up from 7, so offsets 1 and 2 hold 8 and 9; read low byte first they make
  // 0x0908.
  EXPECT_EQ(0x0908, rec.player);
  EXPECT_EQ(4u, rec.alias.str().size());
  std::array<std::uint8_t, NodeRecord::kEncodedSize> again{};
  rec.Encode(again);
  // The junk after the four alias characters has to survive as well, so Encode must write the
  // stored bytes and not just the counted text.
  EXPECT_EQ(bytes, again);
}

TEST(NodeTimeTextTest, DayMonthYearAndTimeThenACharacterZero) {
  doorkit::DateTime t;
  t.year = 1994;
  t.month = 3;
  t.day = 5;
  t.hour = 14;
  t.minute = 7;
  t.second = 9;
  // The explicit length 20 keeps the closing zero character in the expected string; without it the
  // literal would end after the 19 visible ones.
  EXPECT_EQ(std::string("05 Mar 94  14:07:09\0", 20), NodeTimeText(t));
  t.year = 2005;
  t.month = 12;
  t.day = 31;
  t.hour = 0;
  EXPECT_EQ(std::string("31 Dec 05  00:07:09\0", 20), NodeTimeText(t));
}

TEST(NodeTableTest, RegisterWritesThePlayerAndDropsStaleMessages) {
  harness::TempGameDir dir;
  QuietNode three{dir, 3};
  dir.Write("NODEMSG3.VTL", "for the last caller\r\n");
  dir.Write("NODEMSG3.TAK", "also stale\r\n");
  three.Board(7, "JOHN SMITH-JONES", 10);

  std::array<std::uint8_t, 80> bytes;
  three.store.ReadNodeBytes(3, bytes);
  EXPECT_EQ(1, bytes[0]);
  EXPECT_EQ(7, bytes[1] | bytes[2] << 8);
  NodeRecord rec;
  ReadNode(three.store, 3, rec);
  EXPECT_EQ("John Smith-Jones", rec.alias.str());
  EXPECT_EQ(std::string("10 Jan 24  10:00:01\0", 20), rec.timeOn.str());  // the fake clock
  EXPECT_FALSE(HasNodeMessages(three.store, 3));

  ReleaseNode(three.store);
  three.store.ReadNodeBytes(3, bytes);
  EXPECT_EQ((std::array<std::uint8_t, 80>{}), bytes);
}

TEST(NodeTableTest, AliasIsCutToThirtyFiveCharacters) {
  harness::TempGameDir dir;
  QuietNode one{dir, 1};
  one.Board(1, std::string(35, 'a'), 10);
  one.store.player.alias.raw[0] = 35;
  NodeRecord rec;
  ReadNode(one.store, 1, rec);
  EXPECT_EQ(35u, rec.alias.str().size());
}

// A presence record counts only while its node holds its lock: a killed node's record
// is free and cleared at the first look, a running node's stays.
TEST(NodeTableTest, RecordOfANodeWithoutItsLockIsFreeAndCleared) {
  harness::TempGameDir dir;
  QuietNode one{dir, 1};
  one.Board(1, "ZED KOR", 10);
  NodeRecord other;
  other.active = 1;
  other.player = 2;
  other.alias.set("Gone");
  std::array<std::uint8_t, 80> bytes;
  other.Encode(bytes);
  // Nodes 4 and 5 get the same record, so the lock taken below is the only difference between
  // them.
  store::RecordWriter(one.store).WriteNodeBytes(4, bytes);
  store::RecordWriter(one.store).WriteNodeBytes(5, bytes);
  auto running = store::NodeLock::Acquire(dir.path().string(), 5);
  ASSERT_TRUE(running.has_value());

  const NodeTable nodes = ReadNodeTable(one.store);
  EXPECT_EQ(1, nodes[1].active);
  EXPECT_EQ(0, nodes[4].active);
  EXPECT_EQ(1, nodes[5].active);
  // The sweep must reach the file too, not only the table it returned.
  one.store.ReadNodeBytes(4, bytes);
  EXPECT_EQ((std::array<std::uint8_t, 80>{}), bytes);

  // Registering sweeps too.
  running.reset();
  // Dropping the lock leaves record 5 stale, and boarding alone must clear it.
  one.Board(1, "ZED KOR", 10);
  one.store.ReadNodeBytes(5, bytes);
  EXPECT_EQ((std::array<std::uint8_t, 80>{}), bytes);
}

// Leaving clears only the record this run registered: a run with nobody logged on (the
// daily run) or a record naming another player is left alone.
TEST(NodeTableTest, ReleaseClearsOnlyTheRecordOfThisRunsPlayer) {
  harness::TempGameDir dir;
  QuietNode one{dir, 1};
  one.Board(3, "ZED KOR", 10);
  std::array<std::uint8_t, 80> registered;
  one.store.ReadNodeBytes(1, registered);
  for (const int player : {0, 4}) {
    // Only the number in memory changes here; the record on file still names player 3.
    one.store.currentPlayer = static_cast<std::int16_t>(player);
    ReleaseNode(one.store);
    std::array<std::uint8_t, 80> bytes;
    one.store.ReadNodeBytes(1, bytes);
    EXPECT_EQ(registered, bytes) << "current player " << player;
  }
  one.store.currentPlayer = 3;
  ReleaseNode(one.store);
  one.store.ReadNodeBytes(1, registered);
  EXPECT_EQ((std::array<std::uint8_t, 80>{}), registered);
}

}  // namespace
}  // namespace comms
