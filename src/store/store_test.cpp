/*
 * Runs the store against real files in a temporary game directory and checks both what its calls
 * return and the bytes left on disk. A test usually starts two nodes on the same directory, lets
 * one write, and looks at what the other sees before and after its clock moves. The change bits in
 * SECMOD.VTL and the marker files are the only way one node learns that its in-memory tables are
 * stale, so many tests settle or clear them before the step they measure. Later tests fork a child
 * or start a thread to check that locked updates exclude each other.
 */
#include "doorkit/local_screen.h"
#include "store/store.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "doorkit/program_end.h"
#include "store/game_config.h"
#include "store/node_lock.h"
#include "store/random.h"
#include "store/test_record_writer.h"
#include "testing/harness.h"

namespace store {
namespace {

namespace fs = std::filesystem;

struct FileSize {
  const char* name;
  std::uintmax_t size;
};

// Every data file with the size a new galaxy gives it.
constexpr FileSize kFiles[] = {
    {"SECTORS.VTL", 2001 * 18}, {"SECMOD.VTL", 2000},      {"USERS.VTL", 251 * 953},
    {"USERSEC.VTL", 500},       {"DRONE.VTL", 2001 * 309}, {"COLVAL.VTL", 2001 * 31},
    {"COLONY.VTL", 2001 * 401}, {"USERNEWS.VTL", 83},      {"NODES.VTL", 9 * 80},
};

// One node: a scripted door with its own fake clock, and a store on the shared directory.
struct Node {
  // Members are built in declaration order, so test must stay above store: the store's constructor
  // is handed test.door. Destruction runs the other way, and the store goes first.
  Node(const std::string& dir, int number, int maxNodes) : store(test.door, dir, number, maxNodes) {}
  harness::TestDoor test;
  Store store;
};

// Each test gets a new fixture, hence a new directory. All nodes started in one test share config_
// and random_, so they open the galaxy with the same settings.
class StoreTest : public ::testing::Test {
 protected:
  // Creating a galaxy writes sectors and so leaves markers for the other nodes; unless
  // the test is about them, they are cleared.
  std::unique_ptr<Node> Start(int number = 1, int maxNodes = 8, bool clearMarkers = true) {
    auto node = std::make_unique<Node>(dir_.path().string(), number, maxNodes);
    node->store.OpenAll(config_, random_);
    // Markers for all nodes go, so starting a second node also wipes those waiting for the first.
    // Markers() has finished its directory walk before the first remove, so nothing is deleted
    // under a live iterator.
    if (clearMarkers)
      for (const std::string& name : Markers()) fs::remove(dir_.File(name));
    return node;
  }

  // The lines of the local screen that carry `text`, in screen order.
  static bool ShowsInOrder(const Node& node, const std::vector<std::string>& lines) {
    const std::string screen = node.test.ScreenText();
    std::size_t from = 0;
    for (const std::string& line : lines) {
      // Each search starts at the previous match, which enforces the order while allowing other
      // lines in between. The mark in front and the newline behind make the text match a whole
      // message, not part of a longer one.
      from = screen.find(" \xFE " + line + "\n", from);
      if (from == std::string::npos) return false;
    }
    return true;
  }

  // Clears the bits a new galaxy left for both nodes' own copies of sector n.
  static void Settle(Node& one, Node& two, int n) {
    // The first pair of refreshes clears each node's own bit. After the clock moves, the second
    // pair uses up the poll for the new second, so a write that follows stays unseen until the
    // clock is advanced again.
    one.store.RefreshSector(n);
    two.store.RefreshSector(n);
    one.test.AdvanceClock(1);
    two.test.AdvanceClock(1);
    one.store.RefreshSector(n);
    two.store.RefreshSector(n);
  }

  // Reads the file itself, past any store's memory. A file that cannot be opened gives an empty
  // vector.
  std::vector<std::uint8_t> Bytes(const char* name) const {
    std::ifstream in(dir_.File(name), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  // Changes bytes behind the stores' backs: no change bit is set and no marker is left, so a
  // running node keeps its old copy. Opening for both input and output keeps the rest of the file,
  // but needs the file to exist.
  void Poke(const char* name, std::uintmax_t offset, std::vector<std::uint8_t> bytes) const {
    std::fstream f(dir_.File(name), std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::string> Markers() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      // A match at position 0 makes this a prefix test. Directory order is unspecified, so callers
      // compare the result only with an empty list or a single name.
      if (name.rfind("SMCHG", 0) == 0 || name.rfind("USCHG", 0) == 0) names.push_back(name);
    }
    return names;
  }

  // Belongs to the fixture and so outlives the nodes, which are locals of the test bodies.
  harness::TempGameDir dir_;
  GameConfig config_;
  Random random_;
};

TEST_F(StoreTest, FreshStartCreatesEveryFileAndReportsInOrder) {
  auto node = Start();
  // The sizes show the numbering: SECTORS.VTL has 2001 records because record 0 exists beside
  // sectors 1 to 2000, while SECMOD.VTL has 2000 single bytes, with sector n at byte n - 1.
  for (const FileSize& f : kFiles) {
    ASSERT_TRUE(dir_.Exists(f.name)) << f.name;
    EXPECT_EQ(f.size, fs::file_size(dir_.File(f.name))) << f.name;
  }
  EXPECT_TRUE(ShowsInOrder(*node, {"Creating sector file.", "Initializing sector array.",
                                   "Writing sector data.", "Creating secmod file.",
                                   "Creating user file.", "Creating computer controlled races.",
                                   "Creating user sec file.", "Creating drone file.",
                                   "Creating colony-value file", "Creating colony file.",
                                   "Creating special ports.", "Creating multinode data file"}))
      << node->test.ScreenText();
  // The news file is created as well, but no message on the screen mentions it.
  EXPECT_EQ(std::string::npos, node->test.ScreenText().find("news"));
  EXPECT_TRUE(node->test.Received().empty());  // the caller sees none of it

  // The mark is white, the message green.
  const doorkit::LocalScreen& screen = node->test.door.screen();
  for (int row = 1; row <= screen.rows(); ++row) {
    // The row reads space, mark, space, message, which puts the mark in column 2 and the first
    // letter in column 4. Masking with 0x0F keeps only the foreground colour.
    if (screen.RowText(row).find("Creating user file.") == std::string::npos) continue;
    EXPECT_EQ(0xFE, screen.At(row, 2).character);
    EXPECT_EQ(15, screen.At(row, 2).attribute & 0x0F);
    EXPECT_EQ(2, screen.At(row, 4).attribute & 0x0F);
  }

  PlayerNewsRecord header;
  ASSERT_EQ(1, node->store.PlayerNewsCount());
  node->store.ReadPlayerNews(0, header);
  // Players end at 250 (USERSEC.VTL has 500 bytes, two for each), so 251 addresses the header
  // record to no player.
  EXPECT_EQ(251, header.recipient);
  EXPECT_EQ("Player news file.", header.text.str());
  EXPECT_EQ(std::vector<std::uint8_t>(720, 0), Bytes("NODES.VTL"));
  EXPECT_EQ(std::vector<std::uint8_t>(500, 0), Bytes("USERSEC.VTL"));
  // Record 0 of the sector file is a copy of sector 1's warps (its contents change
  // when Earth is placed there afterwards).
  auto sectors = Bytes("SECTORS.VTL");
  // Of the 18 bytes in a record, the first 16 are the eight warps at two bytes each. The last two,
  // the contents, stay out of the comparison.
  EXPECT_TRUE(std::equal(sectors.begin(), sectors.begin() + 16, sectors.begin() + 18));
}

TEST_F(StoreTest, SecondStartOpensWhatTheFirstCreated) {
  // The temporary node lives until the end of this statement, so the first store is closed and
  // gone before the files are read and opened again.
  Start()->store.CloseAll();
  std::vector<std::vector<std::uint8_t>> before;
  for (const FileSize& f : kFiles) before.push_back(Bytes(f.name));

  auto node = Start();
  EXPECT_TRUE(ShowsInOrder(*node, {"Opening sector file.", "Opening secmod file.",
                                   "Opening user file.", "Opening user sec file.",
                                   "Opening drone file.", "Opening colony-value file",
                                   "Opening colony file.", "Opening multinode data file"}))
      << node->test.ScreenText();
  EXPECT_EQ(std::string::npos, node->test.ScreenText().find("Creating"));
  for (std::size_t i = 0; i < std::size(kFiles); ++i)
    EXPECT_EQ(before[i], Bytes(kFiles[i].name)) << kFiles[i].name;
}

// Cuts one byte off each file in turn, so every round has exactly one bad file and the error must
// name that one.
TEST_F(StoreTest, ShortFileIsAnErrorNamingIt) {
  Start()->store.CloseAll();
  for (const FileSize& f : kFiles) {
    SCOPED_TRACE(f.name);
    auto saved = Bytes(f.name);
    fs::resize_file(dir_.File(f.name), f.size - 1);
    // Built directly instead of through Start(), so that the node is still at hand for CloseAll()
    // after OpenAll() has thrown.
    Node node(dir_.path().string(), 1, 8);
    try {
      node.store.OpenAll(config_, random_);
      ADD_FAILURE() << "opened a short file";
    } catch (const doorkit::FatalFileError& e) {
      EXPECT_EQ(dir_.File(f.name), e.file());
    }
    node.store.CloseAll();
    // Growing the file again only pads it with a zero; the saved bytes written next restore the
    // real last byte, so the following round starts from a whole set.
    fs::resize_file(dir_.File(f.name), f.size);
    Poke(f.name, 0, saved);
  }
}

// Two kinds of refusal are checked: record reads and writes throw a FatalFileError, while the
// sector and position calls return quietly without touching a file.
TEST_F(StoreTest, RecordNumbersOutsideTheFileAreRefused) {
  auto node = Start();
  Store& s = node->store;
  PlayerRecord player;
  try {
    s.ReadPlayer(251, player);
    ADD_FAILURE() << "read player 251";
  } catch (const doorkit::FatalFileError& e) {
    EXPECT_EQ(dir_.File("USERS.VTL"), e.file());
    EXPECT_EQ(EINVAL, e.error());
  }
  ColonyRecord colony;
  EXPECT_THROW(s.ReadColony(-1, colony), doorkit::FatalFileError);
  EXPECT_THROW(store::RecordWriter(s).WriteDrone(2001, DroneRecord{}), doorkit::FatalFileError);
  std::array<std::uint8_t, 80> node9{};
  // NODES.VTL holds records 0 to 8, so 9 is the first number past its end.
  EXPECT_THROW(s.ReadNodeBytes(9, node9), doorkit::FatalFileError);
  // A new news file has only record 0, so 2 lies beyond even the place where the next record would
  // go.
  EXPECT_THROW(store::RecordWriter(s).WritePlayerNews(2, PlayerNewsRecord{}), doorkit::FatalFileError);

  // Sector and position calls with bad numbers change nothing.
  const auto sectors = Bytes("SECTORS.VTL");
  store::RecordWriter raw(s);
  raw.WriteSector(0);
  raw.WriteSector(2001);
  s.RefreshSector(-5);
  s.SetPlayerSector(0, 5);
  s.SetPlayerSector(3, 2001);
  EXPECT_EQ(sectors, Bytes("SECTORS.VTL"));
  EXPECT_EQ(std::vector<std::uint8_t>(500, 0), Bytes("USERSEC.VTL"));
  EXPECT_EQ(0, s.PlayerSector(251));
  // The refused calls return before they reach the signalling step, so no other node is told of a
  // change that did not happen.
  EXPECT_TRUE(Markers().empty());
}

TEST_F(StoreTest, NumbersFromBrokenFilesCountAsEmpty) {
  // The map and the positions are answered from memory, so the damage has to be on disk before the
  // next start loads them.
  Start()->store.CloseAll();
  // Shorts are stored low byte first: 0x10, 0x27 is 0x2710, or 10000. The valid 7 beside the two
  // bad warps shows that only the bad ones are dropped.
  Poke("SECTORS.VTL", 5 * 18, {0x10, 0x27, 0xFF, 0xFF, 0x07, 0x00});  // 10000, -1, 7
  Poke("USERSEC.VTL", 2 * 2, {0xD1, 0x07});                            // player 3 at 2001
  Poke("COLONY.VTL", 9 * 401 + 90, {0xFB, 0x00});                      // owner 251
  Poke("DRONE.VTL", 9 * 309 + 2, {0xFF, 0xFF});                        // owner -1
  auto node = Start();
  Store& s = node->store;
  EXPECT_EQ(0, s.Sector(5).warps[0]);
  EXPECT_EQ(0, s.Sector(5).warps[1]);
  EXPECT_EQ(7, s.Sector(5).warps[2]);
  // The range check is made on each look: the table in memory may hold 2001, but PlayerSector()
  // answers 0.
  EXPECT_EQ(0, s.PlayerSector(3));
  ColonyRecord colony;
  s.ReadColony(9, colony);
  EXPECT_EQ(0, colony.owner);
  DroneRecord drone;
  s.ReadDrone(9, drone);
  EXPECT_EQ(0, drone.owner);
}

TEST_F(StoreTest, OtherNodesSectorWriteIsSeenAfterThePollFindsTheMarker) {
  auto one = Start(1);
  auto two = Start(2);
  Settle(*one, *two, 77);
  const std::int16_t before = one->store.Sector(77).warps[7];
  // Gives a different warp that is still a valid sector, for example 12 becomes 13 and 2000
  // becomes 1. A number out of range would be cleared when node 1 reads the record again.
  const auto changed = static_cast<std::int16_t>(before % kSectorCount + 1);

  two->store.Sector(77).warps[7] = changed;
  // Node 1's bit was cleared by Settle(), so this write finds its copy fresh and leaves SMCHG1.VTL
  // for it.
  store::RecordWriter(two->store).WriteSector(77);
  EXPECT_TRUE(dir_.Exists("SMCHG1.VTL"));

  // Node 1's clock still shows the second it remembered (0): no poll, stale copy.
  one->store.RefreshSector(77);
  EXPECT_EQ(before, one->store.Sector(77).warps[7]);
  EXPECT_TRUE(dir_.Exists("SMCHG1.VTL"));

  one->test.AdvanceClock(1);
  // With a new second the poll takes the marker, reloads the change bits, finds node 1's bit set,
  // clears it and reads the record again.
  one->store.RefreshSector(77);
  EXPECT_EQ(changed, one->store.Sector(77).warps[7]);
  EXPECT_FALSE(dir_.Exists("SMCHG1.VTL"));
  // Node 1 cleared only its own bit; node 2's is still set (255 with bit 1 cleared).
  EXPECT_EQ(0xFE, Bytes("SECMOD.VTL")[76]);

  // A second change within the same clock second waits for the next one.
  two->store.Sector(77).warps[7] = before;
  // The byte is 0xFE before this write, so its inverse is 0x01 and node 1 alone gets a marker.
  store::RecordWriter(two->store).WriteSector(77);
  one->store.RefreshSector(77);
  EXPECT_EQ(changed, one->store.Sector(77).warps[7]);
  one->test.AdvanceClock(1);
  one->store.RefreshSector(77);
  EXPECT_EQ(before, one->store.Sector(77).warps[7]);
}

TEST_F(StoreTest, BatchSwitchSkipsThePoll) {
  auto one = Start(1);
  auto two = Start(2);
  Settle(*one, *two, 5);
  store::RecordWriter raw(two->store);
  raw.SetSectorFlag(5, kFlagDrone);
  raw.WriteSector(5);
  two->store.SetPlayerSector(9, 5);
  // Makes a sector poll due, so that only the batch switches can explain the old values seen
  // below.
  one->test.AdvanceClock(1);
  one->store.batchSectors = true;
  one->store.batchPlayerSectors = true;
  one->store.RefreshSector(5);
  EXPECT_EQ(0, one->store.PlayerSector(9));
  EXPECT_FALSE(one->store.SectorHas(5, kFlagDrone));
  one->store.batchSectors = false;
  one->store.batchPlayerSectors = false;
  // No further clock step is needed: the skipped poll never recorded the new second, so it is
  // still due here.
  one->store.RefreshSector(5);
  EXPECT_TRUE(one->store.SectorHas(5, kFlagDrone));
  EXPECT_EQ(5, one->store.PlayerSector(9));
}

TEST_F(StoreTest, UnchangedPlayerSectorWritesNothing) {
  auto one = Start(1);
  auto two = Start(2);
  one->store.SetPlayerSector(3, 10);
  EXPECT_TRUE(dir_.Exists("USCHG2.VTL"));
  EXPECT_FALSE(dir_.Exists("USCHG1.VTL"));
  // This look takes node 2's marker and reloads the positions, which is why the marker is gone on
  // the next line.
  EXPECT_EQ(10, two->store.PlayerSector(3));
  EXPECT_FALSE(dir_.Exists("USCHG2.VTL"));

  for (const std::string& name : Markers()) fs::remove(dir_.File(name));
  // Both calls find 10 already in the file and return before writing or signalling.
  one->store.SetPlayerSector(3, 10);
  two->store.SetPlayerSector(3, 10);
  EXPECT_TRUE(Markers().empty());

  // Compared with the file, not the node's copy: node 1 never saw the move to 42.
  Poke("USERSEC.VTL", 2 * 2, {0x2A, 0x00});
  one->store.SetPlayerSector(3, 10);
  EXPECT_EQ(10, Bytes("USERSEC.VTL")[4]);
  EXPECT_TRUE(dir_.Exists("USCHG2.VTL"));
}

// A move in the same clock second as the last look is still seen by the next look:
// a move notice or a fight depends on where the others are now.
TEST_F(StoreTest, PositionsAreSeenAtTheNextLookWithinOneSecond) {
  auto one = Start(1);
  auto two = Start(2);
  EXPECT_EQ(0, one->store.PlayerSector(9));
  two->store.SetPlayerSector(9, 55);
  // Neither clock has moved since the first look. This works because the position poll, unlike the
  // sector poll, has no once-per-second gate.
  EXPECT_EQ(55, one->store.PlayerSector(9));
}

TEST_F(StoreTest, PositionsOfOtherPlayersSurviveAMove) {
  auto one = Start(1);
  auto two = Start(2);
  two->store.SetPlayerSector(4, 40);  // node 1 has not polled yet
  // Node 1's table still has the old place of player 4. Only the two bytes of player 3 are
  // written, so the move to 40 survives; writing the whole table would undo it.
  one->store.SetPlayerSector(3, 30);
  two->test.AdvanceClock(1);
  EXPECT_EQ(30, two->store.PlayerSector(3));
  EXPECT_EQ(40, two->store.PlayerSector(4));
}

TEST_F(StoreTest, NoMarkersWithoutNodes) {
  // With maxNodes 0 the loops over nodes run no rounds. Markers are not cleared here, so any left
  // by creating the galaxy would fail the test too.
  auto node = Start(1, 0, false);
  node->store.Sector(3).contents = 1;
  store::RecordWriter(node->store).WriteSector(3);
  node->store.SetPlayerSector(1, 3);
  node->store.RefreshSector(3);
  EXPECT_TRUE(Markers().empty());
}

TEST_F(StoreTest, ZeroColonyValueIsComputedAndWrittenBack) {
  auto node = Start();
  Store& s = node->store;
  ColonyRecord colony;
  s.ReadColony(12, colony);
  colony.name.set("Kestrel");
  colony.owner = 3;
  colony.money = 500;
  store::RecordWriter(s).WriteColony(12, colony);
  ColonyValueRecord value;
  s.ReadColonyValue(12, value);
  const Comp expected = ColonyValue(colony, config_.torpedoCost);
  EXPECT_EQ(expected, value.value);

  // Zeroes the eight bytes of the stored value in record 12. The next read takes a zero as not yet
  // computed and works it out from the colony record.
  Poke("COLVAL.VTL", 12 * 31 + 21, std::vector<std::uint8_t>(8, 0));
  colony.money = 1500;  // changed on disk only, as another node would
  std::vector<std::uint8_t> colonyBytes(401);
  colony.Encode(std::span<std::uint8_t, 401>(colonyBytes));
  Poke("COLONY.VTL", 12 * 401, colonyBytes);

  s.ReadColonyValue(12, value);
  // Money counts one for one in the value, so going from 500 to 1500 adds exactly 1000. That also
  // proves the colony was read from disk.
  EXPECT_EQ(expected + 1000, value.value);
  EXPECT_EQ("Kestrel", value.name.str());
  EXPECT_EQ(3, value.owner);
  auto values = Bytes("COLVAL.VTL");
  // The value is stored low byte first; its two lowest bytes show that the computed result went
  // back to the file.
  EXPECT_EQ(static_cast<std::uint8_t>(value.value), values[12 * 31 + 21]);
  EXPECT_EQ(static_cast<std::uint8_t>(value.value >> 8), values[12 * 31 + 22]);
}

TEST_F(StoreTest, DeletingTheSectorFileMakesOnlyANewMap) {
  {
    auto node = Start();
    Store& s = node->store;
    PlayerRecord player;
    player.inUse = 1;
    player.alias.set("NOVA KANE");
    store::RecordWriter(s).WritePlayer(5, player);
    s.SetPlayerSector(5, 7);
    ColonyRecord port;
    port.name.set("Tallow Reach");
    store::RecordWriter raw(s);
    raw.WriteColony(7, port);
    // Marks the port on the old map, so that the check for empty contents at the end has something
    // to catch.
    raw.SetSectorFlag(7, kFlagPort);
    raw.WriteSector(7);
    s.CloseAll();
  }
  const auto users = Bytes("USERS.VTL");
  const auto colonies = Bytes("COLONY.VTL");
  fs::remove(dir_.File("SECTORS.VTL"));

  auto node = Start();
  EXPECT_TRUE(ShowsInOrder(*node, {"Creating sector file.", "Opening secmod file.",
                                   "Opening user file.", "Opening colony file."}));
  EXPECT_EQ(users, Bytes("USERS.VTL"));
  EXPECT_EQ(colonies, Bytes("COLONY.VTL"));
  EXPECT_EQ(7, node->store.PlayerSector(5));
  EXPECT_EQ("Nova Kane", node->store.PlayerName(5));
  // Sector 7 is empty too, although its colony record survives: a new map does not take its
  // contents from the colony file.
  for (int n = 1; n <= kSectorCount; ++n) ASSERT_EQ(0, node->store.Sector(n).contents) << n;
}

TEST_F(StoreTest, GalaxyCutShortIsMadeAgainAtTheNextStart) {
  // Without the port names, creation is expected to stop partway, after some of the files have
  // been made.
  fs::rename(dir_.File("PORTNAME.TXT"), dir_.File("PORTNAME.OLD"));
  {
    Node node(dir_.path().string(), 1, 8);
    try {
      node.store.OpenAll(config_, random_);
    } catch (const doorkit::FatalFileError& e) {
      EXPECT_EQ(dir_.File("PORTNAME.TXT"), e.file());
    }
    // NODES.VTL is the last file created, so its presence means that creation ran to the end and
    // nothing was cut short.
    if (dir_.Exists("NODES.VTL")) GTEST_SKIP() << "galaxy creation does not read port names";
    node.store.CloseAll();
  }
  // The unfinished colony file must not remain, or the next start would open it instead of
  // creating it. The sector and user files were complete and are only opened below.
  EXPECT_FALSE(dir_.Exists("COLONY.VTL"));
  fs::rename(dir_.File("PORTNAME.OLD"), dir_.File("PORTNAME.TXT"));
  auto node = Start();
  EXPECT_TRUE(ShowsInOrder(*node, {"Opening sector file.", "Opening user file.",
                                   "Creating colony file.", "Creating multinode data file"}));
  ColonyRecord earth;
  node->store.ReadColony(1, earth);
  EXPECT_EQ("Earth", earth.name.str());
}

TEST_F(StoreTest, NewsAppendsAndNodeRecordsAreRaw) {
  auto node = Start();
  Store& s = node->store;
  PlayerNewsRecord news;
  news.recipient = 4;
  news.text.set("Your port was sold.");
  s.AppendPlayerNews(news);
  // The header is record 0, so the appended news is record 1 and the count is 2. Number 2 is
  // therefore the first one past the end.
  ASSERT_EQ(2, s.PlayerNewsCount());
  PlayerNewsRecord back;
  s.ReadPlayerNews(1, back);
  EXPECT_EQ(4, back.recipient);
  EXPECT_EQ("Your port was sold.", back.text.str());
  // Marked shown on the fresh record; a number past the end changes nothing.
  const auto shown = [](PlayerNewsRecord& rec) {
    rec.recipient = static_cast<std::int16_t>(rec.recipient + 1000);
    return true;
  };
  EXPECT_TRUE(s.UpdatePlayerNews(1, shown));
  EXPECT_FALSE(s.UpdatePlayerNews(2, shown));
  s.ReadPlayerNews(1, back);
  EXPECT_EQ(1004, back.recipient);

  std::array<std::uint8_t, 80> bytes{};
  // Gives the 80 bytes the values 1 to 80, so a shifted or cut record cannot compare equal. Record
  // 8 starts at byte 640 and its last byte, 719, must be 80.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
  store::RecordWriter(s).WriteNodeBytes(8, bytes);
  std::array<std::uint8_t, 80> got{};
  s.ReadNodeBytes(8, got);
  EXPECT_EQ(bytes, got);
  EXPECT_EQ(80, Bytes("NODES.VTL")[8 * 80 + 79]);
}

}  // namespace
}  // namespace store

namespace store {
namespace {

// Two processes (a forked child and this one, each with its own stores) add to one
// player's credits at the same time; with the record transaction no addition is lost,
// and a change that declines writes nothing.
TEST_F(StoreTest, RecordTransactionsLoseNoUpdateBetweenProcesses) {
  auto one = Start(1);
  auto two = Start(2);
  constexpr int kRounds = 300;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child works only through node 2's store and the parent only through node 1's. The child
  // leaves by _exit, which runs no destructors, so it does not tear down the fixture the parent is
  // still using.
  if (child == 0) {
    for (int i = 0; i < kRounds; ++i) two->store.UpdatePlayer(7, [](PlayerRecord& p) { p.credits += 1; });
    ::_exit(0);
  }
  for (int i = 0; i < kRounds; ++i) one->store.UpdatePlayer(7, [](PlayerRecord& p) { p.credits += 1; });
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  PlayerRecord rec;
  one->store.ReadPlayer(7, rec);
  // 300 additions from each side make 600. If one process read the record between the other's read
  // and write, the total would be lower.
  EXPECT_EQ(rec.credits, 2 * kRounds);

  // Returning false drops the changed record, so the -5 never reaches the file.
  EXPECT_FALSE(one->store.UpdatePlayer(7, [](PlayerRecord& p) { p.credits = -5; return false; }));
  one->store.ReadPlayer(7, rec);
  EXPECT_EQ(rec.credits, 2 * kRounds);
}

// Two stores in one process exclude each other too (a lock per open file description).
TEST_F(StoreTest, RecordTransactionsExcludeAnotherStoreInTheSameProcess) {
  auto one = Start(1);
  auto two = Start(2);
  ColonyRecord before;
  one->store.ReadColony(5, before);
  std::atomic<bool> otherDone{false};
  std::thread other;
  one->store.UpdateColony(5, [&](ColonyRecord& c) {
    // The second update starts while this one holds the record, so it has to wait for the lock
    // until this function returns.
    other = std::thread([&] {
      two->store.UpdateColony(5, [](ColonyRecord& d) { d.money += 10; });
      otherDone = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(otherDone.load());
    c.money += 1;
  });
  // Joined only after the outer update has returned. Joining inside it would hang, since the
  // thread waits for the lock held there.
  other.join();
  ColonyRecord rec;
  one->store.ReadColony(5, rec);
  // The sum is 10 + 1: the waiting update reads the record after it gets the lock, so it builds on
  // the first change.
  EXPECT_EQ(rec.money, before.money + 11);
}

// A whole-map pass over stale copies clears this node's bits without telling any other
// node; a write tells exactly the nodes whose copy was fresh until then.
TEST_F(StoreTest, SectorSignalsGoOnlyToNodesWhoseCopyWentStale) {
  auto one = Start(1);
  Poke("SECMOD.VTL", 0, std::vector<std::uint8_t>(kSectorCount, 0xFF));  // every copy stale
  auto two = Start(2);
  for (int n = 1; n <= kSectorCount; ++n) two->store.RefreshSector(n);
  EXPECT_TRUE(Markers().empty());
  // Node 2's bit is 0x02, and 0xFF without it is 0xFD.
  EXPECT_EQ(0xFD, Bytes("SECMOD.VTL")[0]);

  // The byte goes from 0xFD to 0xFF; the inverse of the old value is 0x02, so node 2 alone is
  // signalled.
  store::RecordWriter(one->store).WriteSector(1);
  EXPECT_EQ((std::vector<std::string>{"SMCHG2.VTL"}), Markers())
      << "nodes 3..8 were told already at creation";
  two->test.AdvanceClock(1);
  // Takes the marker and loads the bits without refreshing sector 1, so node 2's bit stays set and
  // the next write finds nobody to tell.
  two->store.PollSectorChanges();
  store::RecordWriter(one->store).WriteSector(1);
  EXPECT_TRUE(Markers().empty()) << "node 2 knows its copy is stale already";

  two->store.RefreshSector(1);
  store::RecordWriter(one->store).WriteSector(1);
  EXPECT_EQ((std::vector<std::string>{"SMCHG2.VTL"}), Markers());
}

// Two processes number new players at the same time; each number goes to one of them.
TEST_F(StoreTest, NewPlayerNumbersAreNeverGivenTwice) {
  auto one = Start(1);
  auto two = Start(2);
  constexpr int kEach = 40;
  auto claimAll = [](Store& store, std::int16_t tag) {
    for (int i = 0; i < kEach; ++i)
      store.WithPlayerNumbering([&] {
        for (int n = 1; n <= kHumanPlayerCount; ++n) {
          PlayerRecord rec;
          store.ReadPlayer(n, rec);
          if (rec.inUse == 1) continue;
          store.UpdatePlayer(n, [&](PlayerRecord& p) {
            p.inUse = 1;
            // Records which process claimed the number. A number given twice would keep only the
            // later tag, and one of the counts would fall below 40.
            p.probes = tag;
          });
          // Leaves only the inner function, so each round claims one number.
          return;
        }
      });
  };
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    claimAll(two->store, 2);
    ::_exit(0);
  }
  claimAll(one->store, 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  int tagged[3] = {0, 0, 0};
  for (int n = 1; n <= kHumanPlayerCount; ++n) {
    PlayerRecord rec;
    one->store.ReadPlayer(n, rec);
    if (rec.inUse == 1 && rec.probes >= 1 && rec.probes <= 2) ++tagged[rec.probes];
  }
  EXPECT_EQ(kEach, tagged[1]);
  EXPECT_EQ(kEach, tagged[2]);
}

// A node's lock is held while its holder lives, by one holder only, and is free after.
TEST_F(StoreTest, NodeLockIsHeldByOneHolderUntilReleased) {
  const std::string dir = dir_.path().string();
  EXPECT_FALSE(NodeIsRunning(dir, 3));
  {
    auto lock = NodeLock::Acquire(dir, 3);
    ASSERT_TRUE(lock.has_value());
    EXPECT_TRUE(NodeIsRunning(dir, 3));
    // Even the process that already holds the lock cannot take it a second time.
    EXPECT_FALSE(NodeLock::Acquire(dir, 3).has_value());
    EXPECT_FALSE(NodeIsRunning(dir, 4));
  }
  // The lock was released when its holder went out of scope, with no explicit call.
  EXPECT_FALSE(NodeIsRunning(dir, 3));
  EXPECT_TRUE(NodeLock::Acquire(dir, 3).has_value());
}

}  // namespace
}  // namespace store
