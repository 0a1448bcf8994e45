/*
 * Tests the daily run on a real game directory in a temporary place: the figures of a colony day,
 * the trimming of the news, refused runs and the recovery from a DAILY.VTL left by a killed or
 * garbled run. The fixture empties the galaxy, the tests put in their own colonies and players,
 * run the maintenance and read records and files back. The last test stands outside the fixture
 * and uses separate processes to let two writers and the trimming work on the same news files.
 */
#include "maintenance/maintenance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "doorkit/program_end.h"
#include "maintenance/daily_run_file.h"
#include "maintenance/maintenance_steps.h"
#include "store/commodities.h"
#include "store/device_catalog.h"
#include "store/node_lock.h"
#include "store/store.h"
#include "store/test_record_writer.h"
#include "testing/harness.h"
#include "testing/test_node.h"
#include "visit/news_writers.h"

namespace maintenance {
namespace {

using Stocks = std::array<store::Comp, 5>;

// Player 1 logged on once, in a galaxy emptied of every port, colony and drone, so the
// totals of a run come from the records a test puts in.
class MaintenanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    node.CreatePlayer();
    // Ports and colonies of the new galaxy would draw settlers and add to the report, so the
    // expected figures hold only with every sector empty.
    for (int n = 1; n <= store::kSectorCount; ++n) {
      if (store.Sector(n).contents == 0) continue;
      store.Sector(n).contents = 0;
      store::RecordWriter(store).WriteSector(n);
    }
  }

  static bool SingleNode(const harness::TempGameDir& d) {
    d.Write("GAME.CTL", d.Read("GAME.CTL") + "\r\nMAXNODES 1\r\n");  // no markers to write
    return true;
  }

  static store::ColonyRecord Colony(int owner, store::Comp colonists, store::Comp factories,
                                    Stocks stock) {
    store::ColonyRecord rec;
    rec.name.set("Vega");
    rec.owner = static_cast<std::int16_t>(owner);
    rec.colonists = colonists;
    rec.factories = factories;
    rec.stock = stock;
    // The same setting for each product, so the differences in output below come from the products
    // themselves.
    rec.production.fill(50);
    rec.purchaseCursor = 1;
    return rec;
  }
  void Put(int sector, const store::ColonyRecord& rec, int flag) {
    harness::PlaceColony(store, sector, rec, flag);
  }
  store::ColonyRecord Stored(int sector) {
    store::ColonyRecord rec;
    store.ReadColony(sector, rec);
    return rec;
  }
  // A failed ASSERT leaves only this helper; the calling test still goes on to its own checks.
  void Run() { ASSERT_EQ(harness::TestNode::End::kReturned, node.Run(RunMaintenance)); }

  harness::TempGameDir dir;
  // Members are initialized in the order they are declared: GAME.CTL has to be changed after `dir`
  // exists and before `node` opens the game. The bool is there only to run the function at that
  // point.
  bool singleNode = SingleNode(dir);
  harness::TestNode node{dir};
  store::Store& store = node.store;
};

// Follows two records through production, purchase and migration. The settlers are shared by
// attraction: 2625 * 2750 / 3250 gives 2221 for sector 10, and 2625 * 500 / 3250 gives 404 for
// sector 20.
TEST_F(MaintenanceTest, OneDayOfAColonyAndARacePortAsTheReportShowsIt) {
  store::ColonyRecord colony = Colony(1, 2500, 1, {1000, 0, 5000, 100, 0});
  colony.devices[0] = store::MakeDevice(14, 1);  // 10 torpedoes a day
  Put(10, colony, store::kFlagColony);
  store::ColonyRecord port = Colony(202, 0, 2, {0, 0, 0, 0, 0});
  port.money = 30000;  // enough for one planet screen
  Put(20, port, store::kFlagPort);
  Run();

  // 2500 colonists grow to 2625 and settle by attraction 2750 : 500.
  const store::ColonyRecord a = Stored(10);
  EXPECT_EQ(2221, a.colonists);
  // The net loss is 2500 - 2221 = 279 colonists, who take 1, 3, 5 and 2 units each of the first
  // four goods. So 1000 - 279 = 721, 750 - 837 = -87, 5000 - 1395 = 3605 and 500 - 558 = -58; a
  // stock may go below zero.
  EXPECT_EQ((Stocks{721, -87, 3605, -58, 50}), a.stock);  // emigrants take their goods
  EXPECT_EQ(25000, a.money);
  EXPECT_EQ(10, a.torpedoes);
  const store::ColonyRecord b = Stored(20);
  EXPECT_EQ(404, b.colonists);
  // The same factors for 404 arrivals: 404, 1212, 2020 and 808. The port had no stock and no
  // colonists, so these are purely what the settlers brought.
  EXPECT_EQ((Stocks{404, 1212, 2020, 808, 0}), b.stock);
  EXPECT_EQ(2, b.factories);
  // 27000 of the 30000 went on the planet screen, and the cursor moved on from 1 to 2.
  EXPECT_EQ(3000, b.money);
  EXPECT_EQ(17, b.devices[0].kind);
  EXPECT_EQ(2, b.purchaseCursor);
  store::ColonyValueRecord value;
  store.ReadColonyValue(10, value);
  EXPECT_EQ(store::ColonyValue(a, store.config().torpedoCost), value.value);

  const std::string heads =
      "\r\nName            Produce  Colonist-Used  Inventory\r\n"
      "--------------  -------  -------------  ---------\r\n";
  // The tables show the stock before migration, so farming reads 1000 here while 721 is stored.
  // The migration lines come after the tables of both sectors, as nobody moves until each has had
  // its day.
  EXPECT_EQ("$10\r\n" + heads +
                "farming.......       250            250       1000\r\n"
                "metals/mining.       750              0        750\r\n"
                "industrial....      1250           1250       5000\r\n"
                "energy........       500            100        500\r\n"
                "prod-inc......        50              0         50\r\n"
                "Money.........     25000                     25000\r\n"
                "\r\n"
                "TORP PROD: 10 photon torpedoes\r\n"
                "$20\r\n" + heads +
                "farming.......         0              0          0\r\n"
                "metals/mining.         0              0          0\r\n"
                "industrial....         0              0          0\r\n"
                "energy........         0              0          0\r\n"
                "prod-inc......         0              0          0\r\n"
                "Money.........         0                     30000\r\n"
                "\r\n"
                "Purchased a Planet Screens\r\n"
                "$10\r\nCOLONIST MIGRATION: -279\r\n"
                "$20\r\nCOLONIST MIGRATION: 404\r\n",
            dir.Read("PPR.VTL"));
}

TEST_F(MaintenanceTest, ARunThatCannotWriteAFileChangesNothing) {
  Put(10, Colony(1, 2500, 1, {1000, 0, 5000, 100, 0}), store::kFlagColony);
  // The whole file is compared afterwards, so a change to any player would show.
  const std::string users = dir.Read("USERS.VTL");
  // A directory where the run must write a file: as good as a read-only one, even as root.
  for (const char* blocked : {"PPR.VTL", "NEWS.BAK", "USERNEWS.BAK"}) {
    SCOPED_TRACE(blocked);
    std::filesystem::create_directory(dir.File(blocked));
    // Calls RunMaintenance directly, not through the fixture's Run, so that the exception arrives
    // here and can be asked for its file.
    try {
      RunMaintenance(node.game);
      ADD_FAILURE() << "the run went on";
    } catch (const doorkit::FatalFileError& e) {
      EXPECT_EQ(dir.File(blocked), e.file());
    }
    // Removed before the next pass, or that one would stop at the same file again. The failed run
    // stopped before it saved a day under way, so each pass starts from kNone.
    std::filesystem::remove(dir.File(blocked));
    EXPECT_EQ(1000, Stored(10).stock[0]);
    EXPECT_EQ(0, Stored(10).money);
    EXPECT_EQ(users, dir.Read("USERS.VTL")) << "energy credited by a failed run";
  }
}

TEST_F(MaintenanceTest, ASecondRunWhileOneHoldsTheLockChangesNothing) {
  Put(10, Colony(1, 2500, 1, {1000, 0, 5000, 100, 0}), store::kFlagColony);
  const std::string users = dir.Read("USERS.VTL");
  // Has to stay alive until the end of the test, because the lock is held through this object.
  const auto running = store::AcquireDailyRunLock(dir.path().string());
  ASSERT_TRUE(running.has_value());
  EXPECT_EQ("Maintenance is already running in this game directory.", RunMaintenance(node.game).failure);
  EXPECT_EQ(users, dir.Read("USERS.VTL"));
  EXPECT_EQ(0, Stored(10).money);
}

TEST_F(MaintenanceTest, AStockBelowZeroComesBackAndTheColonyWithIt) {
  // What the leavers of an overcrowded colony left behind: a factory and debts.
  Put(10, Colony(1, 0, 1, {-1000000, -3000000, -5000000, -2000000, 0}), store::kFlagColony);
  Put(20, Colony(1, 2500, 1, {5000, 15000, 25000, 10000, 0}), store::kFlagColony);
  Run();
  // The debts are eaten up to 0, and the factory draws settlers who bring their goods.
  const store::ColonyRecord rec = Stored(10);
  // The colony began with no colonists, so whoever is there has migrated from sector 20.
  EXPECT_GT(rec.colonists, 0);
  // A stock of exactly need factor times colonists means the debt was raised to 0 and no further
  // before the settlers came: 100 of them would leave 100, 300, 500 and 200.
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(store::kCommodities[i].needFactor * rec.colonists, rec.stock[i]) << i;
}

TEST_F(MaintenanceTest, ReactorsChargeShipsAndLostShipsCountTheDays) {
  // Player 2 starts as a copy of player 1, so the energy of player 1 before the run is the base
  // for both.
  store::PlayerRecord lost;
  store.ReadPlayer(1, lost);
  lost.inUse = 1;
  lost.alias.set("WRECK");
  // No ship flags make this a lost ship, whose days since the loss are counted.
  lost.shipFlags = 0;
  lost.devices[5].disabled = 1;  // the reactor still charges
  lost.devices[9] = store::MakeDevice(7, 3);
  store::RecordWriter(store).WritePlayer(2, lost);
  store::PlayerRecord before;
  store.ReadPlayer(1, before);
  store::PlayerRecord race;
  store.ReadPlayer(203, race);
  Run();

  store::PlayerRecord rec;
  store.ReadPlayer(1, rec);
  EXPECT_EQ(before.energy + 1500, rec.energy);
  EXPECT_EQ(0, rec.daysSinceLoss);
  store.ReadPlayer(2, rec);
  // The disabled reactor gives 1500 and the added device 7 with a count of 3 gives 3 * 1500 =
  // 4500.
  EXPECT_EQ(before.energy + 1500 + 4500, rec.energy);
  EXPECT_EQ(1, rec.daysSinceLoss);
  store.ReadPlayer(203, rec);
  // A race's ship is charged as well, though no human plays it.
  EXPECT_EQ(race.energy + 1500, rec.energy);
  // A number nobody uses gets no energy and is not brought into use by being written.
  store.ReadPlayer(3, rec);
  EXPECT_EQ(0, rec.inUse);
  EXPECT_EQ(0, rec.energy);
}

TEST_F(MaintenanceTest, TheLocalScreenShowsEachStep) {
  // The only colony is at 1999, so the progress line must end with that number.
  Put(1999, Colony(1, 10, 1, {0, 0, 0, 0, 0}), store::kFlagColony);
  Run();
  EXPECT_EQ("Performing Maintenance", node.io.ScreenRow(1));
  EXPECT_EQ("----------------------", node.io.ScreenRow(2));
  EXPECT_EQ(" \xFE Updating users", node.io.ScreenRow(3));
  EXPECT_EQ(" \xFE Updating colonies (at 1999)", node.io.ScreenRow(4));
  EXPECT_EQ(" \xFE Cutting the log file down to size", node.io.ScreenRow(5));
  // Row 6 would hold the message for an empty log; here there is a log to trim.
  EXPECT_EQ("", node.io.ScreenRow(6));
}

TEST_F(MaintenanceTest, TheNewsLogKeepsItsLast75Lines) {
  // One count below the limit, one at it and one above. The three runs share a date, which
  // RunMaintenance, unlike the once-a-day start, allows.
  for (const int lines : {70, 75, 80}) {
    std::string log;
    for (int i = 1; i <= lines; ++i) log += "    Line " + std::to_string(i) + "\r\n";
    dir.Write("NEWS.VTL", log);
    Run();
    std::string kept;
    // For 80 lines the first one kept is 80 - 74 = 6, and 6 to 80 makes 75 lines.
    for (int i = lines > 75 ? lines - 74 : 1; i <= lines; ++i)
      kept += "    Line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(kept, dir.Read("NEWS.VTL")) << lines;
    EXPECT_FALSE(dir.Exists("NEWS.BAK"));
  }
}

TEST_F(MaintenanceTest, PersonalNewsKeepOnlyWhatIsStillToBeShown) {
  // Recipients from 1 to 250 are still to be shown. The cases lie on both sides of those limits,
  // and 1001 and 1150 are numbers with the 1000 of shown news added.
  const std::pair<int, const char*> news[] = {
      {1, "first"}, {1001, "seen"}, {150, "for a player above 99"}, {250, "last number"},
      {1150, "seen too"}, {251, "a stray header"}, {0, "nobody"}};
  for (const auto& [recipient, text] : news) {
    store::PlayerNewsRecord rec;
    rec.recipient = static_cast<std::int16_t>(recipient);
    rec.text.set(text);
    store.AppendPlayerNews(rec);
  }
  Run();
  // The store's open file shows the trimmed news at once.
  ASSERT_EQ(4, store.PlayerNewsCount());
  // Record 0 is the header, so the count of 4 above is the header and three kept items, which
  // start at 1.
  store::PlayerNewsRecord rec;
  store.ReadPlayerNews(0, rec);
  EXPECT_EQ(0, rec.recipient);
  const std::pair<int, std::string> kept[] = {
      {1, "first"}, {150, "for a player above 99"}, {250, "last number"}};
  for (int n = 1; n <= 3; ++n) {
    store.ReadPlayerNews(n, rec);
    EXPECT_EQ(kept[n - 1].first, rec.recipient);
    EXPECT_EQ(kept[n - 1].second, rec.text.str());
  }
  EXPECT_FALSE(dir.Exists("USERNEWS.BAK"));
  // Appending once more shows that the store goes on with the new file: the count goes from 4 to
  // 5.
  news::AddPlayerNews(store, 7, "after the run");
  EXPECT_EQ(5, store.PlayerNewsCount());
}

TEST_F(MaintenanceTest, PersonalNewsAreReplacedInOneStepAndOtherNodesFollow) {
  // Opened before the run, so this node has to notice by itself that the file was replaced.
  harness::TestNode other(dir, {.node = 2});
  news::AddPlayerNews(store, 1, "unseen");
  // A second name for the same file. A rewrite in place would show under OLD too, while a new file
  // renamed over USERNEWS.VTL leaves OLD as it was.
  std::filesystem::create_hard_link(dir.File("USERNEWS.VTL"), dir.File("OLD"));
  const std::string before = dir.Read("USERNEWS.VTL");
  Run();
  // The old file was never cut or rewritten: a kill at any moment leaves one whole file.
  EXPECT_EQ(before, dir.Read("OLD"));
  news::AddPlayerNews(other.store, 1, "from node 2");
  // The header, the unseen item and the one from node 2. An append to the replaced file would be
  // missing from this count.
  EXPECT_EQ(3, store.PlayerNewsCount());
  store::PlayerNewsRecord rec;
  store.ReadPlayerNews(2, rec);
  EXPECT_EQ("from node 2", rec.text.str());
}

TEST_F(MaintenanceTest, WithoutANewsLogThePersonalNewsStayAsTheyAre) {
  std::filesystem::remove(dir.File("NEWS.VTL"));
  news::AddPlayerNews(store, 1, "unseen");
  const std::string before = dir.Read("USERNEWS.VTL");
  Run();
  // Row 6, because the line announcing the trim is already in row 5. TrimLogs returns right after
  // this message, before it gets to the personal news.
  EXPECT_EQ(" \xFE Log file is empty", node.io.ScreenRow(6));
  EXPECT_FALSE(dir.Exists("NEWS.VTL"));
  EXPECT_EQ(before, dir.Read("USERNEWS.VTL"));
}

TEST_F(MaintenanceTest, OnceFinishesADayLeftFromAnEarlierDateThenDoesTodays) {
  Put(10, Colony(1, 2500, 1, {1000, 0, 5000, 100, 0}), store::kFlagColony);
  {
    // The block closes this object before the maintenance opens the same file for itself.
    DailyRunFile day(store);  // as a run killed yesterday, before its players, left it
    day.state().stage = Stage::kUsers;
    day.state().dayStarted = {2024, 1, 9, 3, 4, 15};
    day.Save();
  }
  store::PlayerRecord race;
  store.ReadPlayer(201, race);
  MaintenanceOutcome outcome = RunMaintenanceOnce(node.game);
  ASSERT_EQ(2u, outcome.lines.size()) << outcome.failure;
  EXPECT_TRUE(outcome.lines[0].starts_with("Daily run for 2024-01-09: ")) << outcome.lines[0];
  EXPECT_TRUE(outcome.lines[1].starts_with("Daily run for 2024-01-10: 7 players, 1 colonies, 0 drones, ")) << outcome.lines[1];
  store::PlayerRecord rec;
  store.ReadPlayer(201, rec);
  // Two days in one start, each charging 1500: first the one left from 9 January, then the one for
  // 10 January.
  EXPECT_EQ(race.energy + 2 * 1500, rec.energy);

  // Late on the same date, so the refusal must depend on the date and not on the hours gone by.
  // The message still gives 10:00:00, when the day was finished.
  node.io.clock.SetTime(23, 59);
  outcome = RunMaintenanceOnce(node.game);
  EXPECT_EQ(std::vector<std::string>{"The daily run already ran today, 2024-01-10, at 10:00:00; /ONCE allows one a day."},
            outcome.lines);
  store.ReadPlayer(201, rec);
  EXPECT_EQ(race.energy + 2 * 1500, rec.energy);
}

TEST_F(MaintenanceTest, ARecordOfTheRunThatMakesNoSenseStartsAFreshDay) {
  Put(10, Colony(1, 2500, 1, {1000, 0, 5000, 100, 0}), store::kFlagColony);
  // Amid colonies (version 1, stage 3, sector 10) with totals of all bits set.
  std::string amidColonies(5029, '\xFF');
  // The length is passed along because the bytes contain zeros, at which a plain C string would
  // end. They set version 1 and stage 3, kColonies.
  amidColonies.replace(0, 4, std::string("\x01\x00\x03\x00", 4));
  // Offset 28 holds the count of sectors and offset 66 the first of them, so one sector, number
  // 10, is listed. Version, stage and list are thus accepted, and only the totals, which are not
  // finite, can get the record refused.
  amidColonies.replace(28, 2, std::string("\x01\x00", 2));
  amidColonies.replace(66, 2, std::string("\x0A\x00", 2));
  // The short text is less than one record and is not read; bytes of FF give version -1 and bytes
  // of 01 give version 257, neither of them kVersion.
  for (const std::string& bytes : {std::string("short"), std::string(5029, '\xFF'), std::string(5029, '\x01'), amidColonies}) {
    // Read anew for each pass, because every run adds another day to the same game.
    const store::Comp money = Stored(10).money;
    store::PlayerRecord race;
    store.ReadPlayer(201, race);
    dir.Write(kDailyRunFile, bytes);
    Run();
    EXPECT_GT(Stored(10).money, money);
    store::PlayerRecord rec;
    store.ReadPlayer(201, rec);
    // A resumed colony stage would skip the users, so the 1500 shows that a whole fresh day was
    // run.
    EXPECT_EQ(race.energy + 1500, rec.energy);
  }
}

// A process of its own that starts once the test closes the pipe `start`; its exit
// code says whether `body` ran through.
pid_t Process(const int (&start)[2], const std::function<void()>& body) {
  // The child must close its own copy of the writing end: while any copy stays open, the read
  // below cannot come to the end of the pipe.
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::close(start[1]);
  char byte;
  // Nothing is ever written to the pipe. The read blocks until the last writing end is closed and
  // then returns 0, which lets the waiting processes go at about the same moment.
  [[maybe_unused]] const ssize_t ignored = ::read(start[0], &byte, 1);
  // Neither a return nor an exception may leave the child, or it would carry on with the test
  // program's remaining work. ::_exit ends it without running the parent's cleanup a second time.
  try {
    body();
  } catch (...) {
    ::_exit(1);
  }
  ::_exit(0);
}

TEST(NewsWhileTheRunTrims, TwoWritersAndTheTrimsLoseNothing) {
  // Two writers make 600 log lines, far more than the 75 a trim keeps, while all 600 personal
  // items have to survive.
  constexpr int kEach = 300;
  harness::TempGameDir dir;
  { harness::TestNode make(dir); }  // the galaxy
  int start[2];
  ASSERT_EQ(0, ::pipe(start));
  std::vector<pid_t> processes;
  for (int writer = 1; writer <= 2; ++writer)
    processes.push_back(Process(start, [&dir, writer] {
      // Opened in the child, after the fork, so each process has its own store and files. The
      // writers are nodes 2 and 3, the trimming process is node 4.
      harness::TestNode node(dir, {.node = writer + 1});
      store::PlayerRecord rec;
      rec.alias.set("W" + std::to_string(writer));
      for (int i = 0; i < kEach; ++i) {
        news::AddPlayerNews(node.store, writer, std::to_string(i));
        news::LogNews(node.store, rec, std::to_string(i));
      }
    }));
  processes.push_back(Process(start, [&dir] {
    harness::TestNode node(dir, {.node = 4});
    for (int trim = 0; trim < 40; ++trim) TrimLogs(node.game);
  }));
  ::close(start[0]);
  ::close(start[1]);
  for (const pid_t pid : processes) {
    int status = 0;
    ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
    // Both are needed: a process killed by a signal has no exit code to go by.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  // No personal news is ever cut before it is shown: every one is there, once.
  harness::TestNode node(dir);
  std::map<int, std::vector<int>> personal;
  // Starts at 1 to pass over the header. The items are gathered in file order, so the comparison
  // below finds lost, doubled and swapped ones alike.
  node.store.ForEachPlayerNews(1, [&](int, store::PlayerNewsRecord& rec) {
    personal[rec.recipient].push_back(std::stoi(rec.text.str()));
  });
  // The log keeps its last lines: what a writer has there runs without a gap to its last.
  std::map<std::string, std::vector<int>> log;
  std::istringstream lines(dir.Read("NEWS.VTL"));
  // A line is four blanks, a two-character name, a blank and the number: the name is at 4 and the
  // number starts at 7.
  for (std::string line; std::getline(lines, line);) log[line.substr(4, 2)].push_back(std::stoi(line.substr(7)));
  ASSERT_FALSE(log.empty());
  for (int writer = 1; writer <= 2; ++writer) {
    std::vector<int> all(kEach);
    for (int i = 0; i < kEach; ++i) all[std::size_t(i)] = i;
    EXPECT_EQ(all, personal[writer]) << writer;
    // A writer done early may have all its lines cut by a later trim: an empty tail.
    const std::vector<int>& kept = log["w" + std::to_string(writer)];  // in proper case
    // As many numbers as the log kept of this writer, taken from the end: with 40 lines left they
    // must be 260 to 299. A line lost in a trim would leave a gap and shift the rest.
    std::vector<int> tail(all.end() - std::ptrdiff_t(kept.size()), all.end());
    EXPECT_EQ(tail, kept) << writer;
  }
}

}  // namespace
}  // namespace maintenance
