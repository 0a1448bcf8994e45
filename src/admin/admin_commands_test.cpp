// The reading and changing subcommands on a temporary game directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "admin/admin_fixture.h"
#include "store/node_lock.h"

namespace admin {
namespace {

namespace fs = std::filesystem;

using harness::Has;

// Every file of the directory with its bytes and change time.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Files(const fs::path& dir) {
  // The map is keyed and ordered by path, so comparing two snapshots with == shows a file added or
  // removed as well as one whose contents differ.
  std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The write time is kept beside the bytes so that a file rewritten with identical contents
    // still counts as changed.
    files[entry.path().string()] = {bytes.str(), fs::last_write_time(entry.path())};
  }
  return files;
}

using AdminCommands = AdminTest;

// Reading and changing commands are both tried, since the directory has to be refused before
// either kind does its work. The third directory is a path inside the first one that is never
// created.
TEST_F(AdminCommands, RefusesWhatIsNoGameDirectory) {
  harness::TempGameDir noControlFile(false);
  harness::TempGameDir noGalaxy;  // the shipped files, never started
  struct Case {
    std::string directory;
    std::string says;
  } cases[] = {
      {noControlFile.path().string(), "no GAME.CTL"},
      {noGalaxy.path().string(), "no galaxy yet"},
      {(noControlFile.path() / "missing").string(), "not a directory"},
  };
  for (const Case& c : cases) {
    // Only the first element spells out its type. The compiler takes the list's element type from
    // it, and the bare braces after it convert to the same vector.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"players"}, {"check"}, {"player", "1", "set", "money", "5"},
          {"map", "--format", "dot"}, {"reset", "--yes"}}) {
      // RunAdmin is called directly because the fixture's Admin() puts the fixture's own directory
      // in front, and that one has a galaxy.
      std::vector<std::string> args = {"--dir", c.directory};
      args.insert(args.end(), command.begin(), command.end());
      std::ostringstream out, err;
      std::istringstream in;
      EXPECT_EQ(kFailed, RunAdmin(args, out, err, in)) << c.directory << ' ' << command[0];
      EXPECT_TRUE(Has(err.str(), c.says)) << err.str();
      // The reason for a refusal goes to the error stream alone, so a script reading standard
      // output gets nothing it could take for a result.
      EXPECT_EQ("", out.str());
    }
  }
  // Nothing was created where there was no galaxy.
  for (const auto& entry : fs::directory_iterator(noGalaxy.path()))
    EXPECT_NE(".VTL", entry.path().extension().string()) << entry.path();
}

TEST_F(AdminCommands, ReadingChangesNoFile) {
  // The player must exist before the snapshot: adding one writes to the directory, and the
  // commands on player 1 need a record to succeed.
  AddPlayer("ANNA", "LYST");
  const auto before = Files(dir.path());
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"players"}, {"player", "1"}, {"ports"}, {"port", "1"},
        {"planets"}, {"drones"}, {"news"}, {"check"}, {"map", "--format", "dot"},
        {"--json", "players"}, {"--json", "player", "1"}, {"--json", "port", "1"},
        {"--json", "check"}}) {
    const AdminResult r = Admin(command);
    EXPECT_EQ(kOk, r.code) << command.back() << r.err;
  }
  EXPECT_EQ(before, Files(dir.path()));
}

TEST_F(AdminCommands, ListsAndShowsPlayers) {
  const int n = AddPlayer("ANNA", "LYST");
  const AdminResult list = Admin({"players"});
  EXPECT_TRUE(Has(list.out, "Anna Lyst")) << list.out;
  EXPECT_TRUE(Has(list.out, "The Federation")) << list.out;
  const AdminResult json = Admin({"--json", "players"});
  EXPECT_TRUE(Has(json.out, "{\"number\":1,\"alias\":\"Anna Lyst\",\"bbsName\":\"ANNA LYST\"")) << json.out;
  // The only caller added is number 1, so 206 has to come from a record that the fresh galaxy
  // already holds.
  EXPECT_TRUE(Has(json.out, "\"number\":206")) << json.out;

  const AdminResult shown = Admin({"player", std::to_string(n)});
  ASSERT_EQ(kOk, shown.code) << shown.err;
  for (const char* part : {"Player 1: Anna Lyst", "money          125000", "sector         1",
                           "Engines", "Cargo Hold", "working", "last visit     ", "Cargo:  FRM 0"})
    EXPECT_TRUE(Has(shown.out, part)) << part << '\n' << shown.out;
  EXPECT_FALSE(Has(shown.out, "not in the news log")) << shown.out;

  // A usable number that nobody holds is a failure, not a usage error; SetsPlayerFields checks the
  // same border with 9 and 251.
  const AdminResult missing = Admin({"player", "7"});
  EXPECT_EQ(kFailed, missing.code);
  EXPECT_TRUE(Has(missing.err, "there is no player 7"));
}

TEST_F(AdminCommands, SetsPlayerFields) {
  const int n = AddPlayer("ANNA", "LYST");
  const std::string number = std::to_string(n);
  struct Case {
    std::string field;
    std::string value;
    int code;
    std::string jsonAfter;  // a part of `--json player N` afterwards, for a change
  } cases[] = {
      {"money", "999", kOk, "\"credits\":999"},
      {"MONEY", "1000000", kOk, "\"credits\":1000000"},
      {"energy", "0", kOk, "\"energy\":0"},
      {"probes", "42", kOk, "\"probes\":42"},
      {"torpedoes", "7", kOk, "\"torpedoes\":7"},
      {"soldebt", "5000", kOk, "\"solDebt\":5000"},
      {"sector", "17", kOk, "\"sector\":17"},
      {"money", "-1", kBadUsage, ""},
      {"money", "12abc", kBadUsage, ""},
      {"energy", "", kBadUsage, ""},
      {"sector", "0", kBadUsage, ""},
      {"sector", "2001", kBadUsage, ""},
      {"hull", "5", kBadUsage, ""},
  };
  // The cases run in order on one record, so each starts from what the earlier ones left. Money
  // goes to 999, then 1000000, and the later "-1" and "12abc" must not move it.
  for (const Case& c : cases) {
    const AdminResult r = Admin({"player", number, "set", c.field, c.value});
    EXPECT_EQ(c.code, r.code) << c.field << ' ' << c.value << r.err;
    // A refused value has no JSON to look for. That it changed nothing shows after the loop, where
    // the last accepted money and sector are still there.
    if (c.jsonAfter.empty()) continue;
    EXPECT_TRUE(Has(r.out, "-> " + c.value)) << r.out;
    const AdminResult shown = Admin({"--json", "player", number});
    EXPECT_TRUE(Has(shown.out, c.jsonAfter)) << c.jsonAfter << '\n' << shown.out;
  }
  // The accepted 17 is followed by the refused 0 and 2001, so reading 17 here covers those two as
  // well.
  EXPECT_EQ(17, PlayerSector(n));
  const store::PlayerRecord rec = Player(n);
  EXPECT_EQ(1000000, rec.credits);
  EXPECT_EQ(5000, rec.solDebt);
  EXPECT_EQ(std::string("ANNA LYST"), rec.bbsName.str());  // the rest of the record kept

  // Number 251 is turned away as bad usage before any record matters, while 9 is an acceptable
  // number without a player and so fails.
  EXPECT_EQ(kBadUsage, Admin({"player", "251", "set", "money", "1"}).code);
  EXPECT_EQ(kFailed, Admin({"player", "9", "set", "money", "1"}).code);
}

TEST_F(AdminCommands, SetsPortFields) {
  struct Case {
    std::string field;
    std::string value;
    int code;
    std::string jsonAfter;
  } cases[] = {
      {"name", "Nova Prime", kOk, "\"name\":\"Nova Prime\""},
      {"name", "Caf\xc3\xa9", kOk, "\"name\":\"Caf\xc3\xa9\""},  // CP437 has the é
      {"name", "A name far longer than twenty", kBadUsage, ""},
      {"name", "\xe2\x82\xac", kBadUsage, ""},  // no euro sign in CP437
      {"money", "12345", kOk, "\"money\":12345"},
      {"frm", "77", kOk, "\"FRM\":77"},
      {"prd", "3", kOk, "\"PRD\":3"},
      {"forsale", "no", kOk, "\"forSale\":false"},
      {"forsale", "maybe", kBadUsage, ""},
      {"contamination", "101", kBadUsage, ""},
      {"owner", "0", kOk, "\"owner\":0"},
      {"owner", "9", kBadUsage, ""},  // no such player
      {"owner", "203", kOk, "\"ownerName\":\"The Metrons\""},
  };
  // Order counts here too: owner is set to 0, then 9 is refused, then 203 is taken, and 203 is
  // what the checks below expect.
  for (const Case& c : cases) {
    const AdminResult r = Admin({"port", "1", "set", c.field, c.value});
    EXPECT_EQ(c.code, r.code) << c.field << ' ' << c.value << r.err;
    if (c.jsonAfter.empty()) continue;
    const AdminResult shown = Admin({"--json", "port", "1"});
    EXPECT_TRUE(Has(shown.out, c.jsonAfter)) << c.jsonAfter << '\n' << shown.out;
  }
  const store::ColonyRecord earth = Colony(1);
  // A fresh Earth is listed as "SOL trading for-sale", so this exact match shows that setting
  // forsale to "no" cleared that one flag and kept the other two.
  EXPECT_EQ(store::kColonySol | store::kColonyTrading, earth.flags);
  EXPECT_EQ(12345, earth.money);
  // The value cache follows the colony record.
  store::ColonyValueRecord value;
  WithStore([&](store::Store& s) { s.ReadColonyValue(1, value); });
  // The name was given in UTF-8, where the last letter is the two bytes C3 A9; the record holds it
  // as the single CP437 byte 82.
  EXPECT_EQ("Caf\x82", value.name.str());
  EXPECT_EQ(203, value.owner);

  // Sector 1 holds Earth, so the search for a sector with no contents starts at 2.
  int empty = 2;
  while (Sector(empty).contents != 0) ++empty;
  const AdminResult none = Admin({"port", std::to_string(empty)});
  EXPECT_EQ(kFailed, none.code);
  EXPECT_TRUE(Has(none.err, "holds no port and no planet")) << none.err;
}

// A player with a drone, a planet and a port of its own, and personal news waiting.
class PlayerDelete : public AdminTest {
 protected:
  void SetUp() override {
    player = AddPlayer("ANNA", "LYST");
    other = AddPlayer("BERT", "OTHER");
    WithStore([&](store::Store& s) {
      // Takes the two lowest empty sectors, the first for the drone and the next for the planet.
      // With 5 and 9 empty, the drone gets 5 and the planet 9. Nothing is written until the loop
      // ends, so the else branch is what keeps both from landing in the same sector.
      for (int n = 2; n <= store::kSectorCount && (droneSector == 0 || planetSector == 0); ++n) {
        if (s.Sector(n).contents != 0) continue;
        if (droneSector == 0) {
          droneSector = n;
        } else {
          planetSector = n;
        }
      }
      // A drone takes two writes under the same sector number: the mark in the sector's contents
      // and the drone's own record. The delete test checks that both are cleared.
      s.UpdateSector(droneSector, [](store::SectorRecord& rec) { rec.contents = 4; });
      s.UpdateDrone(droneSector, [&](store::DroneRecord& rec) {
        rec.owner = static_cast<std::int16_t>(player);
        rec.energy = 500;
        rec.program = 1;
      });
      s.UpdateSector(planetSector, [](store::SectorRecord& rec) { rec.contents = 1; });
      s.UpdateColony(planetSector, [&](store::ColonyRecord& rec) {
        rec.name.set("Annaland");
        rec.owner = static_cast<std::int16_t>(player);
      });
      // The loop has no body: it leaves portSector at the first port after sector 1. Its owner is
      // then changed and the rest of its record kept.
      for (portSector = 2; !s.SectorHas(portSector, store::kFlagPort); ++portSector) {
      }
      s.UpdateColony(portSector, [&](store::ColonyRecord& rec) { rec.owner = static_cast<std::int16_t>(player); });
      store::PlayerNewsRecord news;
      news.recipient = static_cast<std::int16_t>(player);
      news.text.set("Your ship was destroyed.");
      s.AppendPlayerNews(news);
    });
  }

  int player = 0;
  int other = 0;
  // Zero means not chosen yet, which SetUp's search relies on; sector numbers start at 1.
  int droneSector = 0;
  int planetSector = 0;
  int portSector = 0;
};

TEST_F(PlayerDelete, FreesTheRecordAndEverythingPointingAtIt) {
  const AdminResult r = Admin({"player", std::to_string(player), "delete", "--yes"});
  ASSERT_EQ(kOk, r.code) << r.err;
  // The two left without owner are the planet and the port from SetUp; the drone is counted apart
  // because it is removed, not just disowned.
  EXPECT_TRUE(Has(r.out, "1 drone(s) removed, 2 planet(s) and port(s) left without owner")) << r.out;

  EXPECT_EQ(0, Player(player).inUse);
  EXPECT_EQ(std::string(), Player(player).alias.str());
  EXPECT_EQ(0, PlayerSector(player));
  EXPECT_EQ(0, Sector(droneSector).contents);
  EXPECT_EQ(0, Drone(droneSector).owner);
  EXPECT_EQ(0, Colony(planetSector).owner);
  EXPECT_EQ(std::string("Annaland"), Colony(planetSector).name.str());  // the planet stays
  EXPECT_EQ(1, Sector(planetSector).contents);
  EXPECT_EQ(0, Colony(portSector).owner);
  // The second player shows that the deletion touches only the record asked for.
  EXPECT_EQ(1, Player(other).inUse);
  EXPECT_EQ(1, PlayerSector(other));
  EXPECT_TRUE(Has(dir.Read("NEWS.VTL"), "    Anna Lyst was removed from the game by the sysop.\r\n"));
  WithStore([&](store::Store& s) {
    for (int k = 1; k < s.PlayerNewsCount(); ++k) {
      store::PlayerNewsRecord news;
      s.ReadPlayerNews(k, news);
      EXPECT_NE(player, news.recipient) << "unread news left for the next holder of the number";
    }
  });
  // Once deleted, the number is answered like one that was never given out.
  EXPECT_EQ(kFailed, Admin({"player", std::to_string(player)}).code);
}

TEST_F(PlayerDelete, AsksFirstAndRefusesAPlayerOnTheGame) {
  // Without --yes the command asks and reads the answer from its input. Here that is "no", which
  // ends in a failure code with the record kept.
  AdminResult r = Admin({"player", std::to_string(player), "delete"}, "no\n");
  EXPECT_EQ(kFailed, r.code);
  EXPECT_TRUE(Has(r.out, "(yes/no)")) << r.out;
  EXPECT_EQ(1, Player(player).inUse);

  // The player is on node 3, and node 3's game runs.
  auto lock = store::NodeLock::Acquire(dir.path().string(), 3);
  // Without the lock node 3 would not count as running, and the refusal below would not be tested.
  // The variable stays in scope to the end of the test, so it covers the command.
  ASSERT_TRUE(lock);
  WithStore([&](store::Store& s) {
    // The second byte names the player on the node. One byte is enough, as the numbers given to
    // callers here are small.
    s.UpdateNodeBytes(3, [&](std::span<std::uint8_t, 80> rec) {
      rec[0] = 1;
      rec[1] = static_cast<std::uint8_t>(player);
    });
  });
  // The --yes option answers the question but does not get past the check for a player in the
  // game.
  r = Admin({"player", std::to_string(player), "delete", "--yes"});
  EXPECT_EQ(kFailed, r.code);
  EXPECT_TRUE(Has(r.err, "is playing on node 3")) << r.err;
  EXPECT_EQ(1, Player(player).inUse);
  EXPECT_EQ(kFailed, Admin({"player", "201", "delete", "--yes"}).code);  // a race
}

TEST_F(AdminCommands, ListsPortsPlanetsDronesAndNews) {
  AddPlayer("ANNA", "LYST");
  const AdminResult ports = Admin({"ports"});
  EXPECT_TRUE(Has(ports.out, "     1  Earth")) << ports.out.substr(0, 400);
  EXPECT_TRUE(Has(ports.out, "SOL trading for-sale")) << ports.out.substr(0, 400);
  std::size_t lines = 0;
  for (char ch : ports.out) lines += ch == '\n' ? 1 : 0;
  EXPECT_EQ(1u + 504u, lines);  // the heading, 6 special and 498 trading ports
  EXPECT_EQ(kOk, Admin({"planets"}).code);
  // With no drones the JSON form is still a valid document, an empty array and a line end, not
  // empty output.
  EXPECT_EQ("[]\n", Admin({"--json", "drones"}).out);
  EXPECT_TRUE(Has(Admin({"news"}).out, "Anna Lyst Logged on "));
  EXPECT_TRUE(Has(Admin({"--json", "news"}).out, "[\"Anna Lyst Logged on "));
}

// Admin() puts "--dir" and the test's directory in front of each list. The empty list therefore
// tests a missing command, and the lone "--dir" becomes a second option without its value.
TEST_F(AdminCommands, BadCommandLinesAreUsageErrors) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"fly"}, {"players", "extra"}, {"player"}, {"player", "x"},
        {"player", "201", "rename"}, {"--bogus", "players"}, {"map", "--depth", "3"},
        {"map", "--format", "gif"}, {"--dir"}})
    EXPECT_EQ(kBadUsage, Admin(args).code) << (args.empty() ? "" : args[0]);
  // Asking for help is a success and prints to standard output, unlike the usage errors above.
  const AdminResult help = Admin({"--help"});
  EXPECT_EQ(kOk, help.code);
  EXPECT_TRUE(Has(help.out, "player N set FIELD VALUE"));
}

}  // namespace
}  // namespace admin
