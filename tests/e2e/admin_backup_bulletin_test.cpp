// backup while a node plays, restored and checked; the bulletin of a small galaxy
// against the game's own worth.
#include <gtest/gtest.h>

#include <filesystem>

#include "admin/admin_fixture.h"
#include "admin/bulletin.h"
#include "admin/command_helpers.h"
#include "news/rankings.h"
#include "testing/whole_visit.h"

namespace admin {
namespace {

namespace fs = std::filesystem;

using harness::Has;

using Backup = AdminTest;

// Bert plays on node 1 while the backup runs. His credits are changed through that node, then
// looked up in a game restored from the copy, which shows that the backup holds what a running
// node has written.
TEST_F(Backup, ACopyTakenDuringPlayRestoresToAGameInOrder) {
  AddPlayer("ANNA", "LYST");
  harness::TestNode playing(dir, {.node = 1, .firstName = "BERT", .lastName = "BOW"});
  harness::LogOn(playing);
  // The node must really hold its lock, or the backup would not be running beside a live game and
  // the absence of NODE1.LCK from the copy would prove nothing.
  ASSERT_TRUE(playing.nodeLock);
  playing.store.UpdateCurrentPlayer([](store::PlayerRecord& rec) { rec.credits = 4242; });
  // What lives only for a moment, or is being built, stays behind.
  for (const char* name : {"SMCHG3.VTL", "USCHG2.VTL", "NODEMSG2.VTL", "COLONY.VTL.NEW3", "NEWS.BAK"})
    dir.Write(name, "x");
  fs::create_directories(dir.path() / "message");
  // Unlike the leftovers above, this file in a subfolder belongs to the game and has to appear in
  // the copy.
  dir.Write("message/NEWVTL.IDX", std::string(195, '\0'));
  fs::create_directories(dir.path() / "reset-2026-01-01-000000");

  harness::TempGameDir where(false);
  // The target folder does not exist yet. The same command is refused further down, once the first
  // backup has filled it.
  const fs::path dest = where.path() / "copy";
  const AdminResult made = Admin({"backup", dest.string()});
  ASSERT_EQ(kOk, made.code) << made.err;
  EXPECT_TRUE(Has(made.out, "the data files read at one moment")) << made.out;
  for (const char* name : {"SMCHG3.VTL", "USCHG2.VTL", "NODEMSG2.VTL", "COLONY.VTL.NEW3", "NEWS.BAK", "NODE1.LCK",
                           "reset-2026-01-01-000000"})
    EXPECT_FALSE(fs::exists(dest / name)) << name;
  for (const char* name : {"GAME.CTL", "PORTNAME.TXT", "USERS.VTL", "COLONY.VTL", "message/NEWVTL.IDX"})
    EXPECT_TRUE(fs::exists(dest / name)) << name;
  EXPECT_EQ(kFailed, Admin({"backup", dest.string()}).code) << "a folder that holds something";
  playing.Stop();

  // Restored by copying back into an empty directory: the game is whole and in order.
  harness::TempGameDir restored(false);
  fs::copy(dest, restored.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The --dir option points the check at the restored folder instead of the directory the node
  // played in.
  const std::vector<std::string> check = {"--dir", restored.path().string(), "check"};
  std::ostringstream out, err;
  std::istringstream in;
  EXPECT_EQ(kOk, RunAdmin(check, out, err, in)) << out.str() << err.str();
  store::PlayerRecord bert;
  harness::TestDoor io;
  const store::GameConfig config =
      store::ReadGameConfig(io.door, restored.File("GAME.CTL"), "GAME.CTL", restored.path().string());
  // Opened with the node limit from the restored GAME.CTL, so the copy is read under its own
  // settings.
  store::Store copy(io.door, restored.path().string(), 3, config.maxNodes);
  store::Random random;
  copy.OpenAll(config, random);
  // Anna was added first, so Bert is player 2. The record must be read between OpenAll and
  // CloseAll.
  copy.ReadPlayer(2, bert);
  copy.CloseAll();
  EXPECT_EQ(4242, bert.credits);
}

using BulletinTest = AdminTest;

TEST_F(BulletinTest, RanksAsTheGameDoesInEachFormat) {
  const int anna = AddPlayer("ANNA", "LYST");
  const int bert = AddPlayer("BERT", "BOW");
  WithStore([&](store::Store& s) {
    // Enough credits to put Bert clearly in first place, which the ranking checks below count on.
    s.UpdatePlayer(bert, [](store::PlayerRecord& rec) { rec.credits = 9'000'000; });
    // The alias carries characters that mean something in HTML, and the news line below carries an
    // escape sequence, so each output format has something to neutralize.
    s.UpdatePlayer(anna, [](store::PlayerRecord& rec) { rec.alias.set("Anna <b>&"); });
  });
  dir.Write("NEWS.VTL", "Bert Bow logged on.\r\n    Anna <b>& found a \x1b[31mplanet.\r\n");

  // The game's own worth of every player on the map, through a node.
  harness::TestNode node(dir, {.node = 3, .firstName = "BERT", .lastName = "BOW"});
  // Gathered once and handed to PlayerWorth for each player below, so the worths are compared on
  // the same colony figures.
  const news::ColonyTotals totals = news::CollectColonyTotals(node.game);
  const Bulletin b = ReadBulletin(LoadSnapshot(dir.path().string()), ReadGameConfigOf(dir.path().string()));
  node.Stop();
  // Stops the test here if the list is short, since the next lines index into it.
  ASSERT_GE(b.rankings.size(), 2u);
  EXPECT_EQ(bert, b.rankings[0].player);
  EXPECT_EQ(100, b.rankings[0].rank);
  for (const RankedPlayer& p : b.rankings) {
    // A node is started and stopped for each player, so the expected worth comes from the game's
    // own code and not from the bulletin's.
    harness::TestNode again(dir, {.node = 4});
    EXPECT_EQ(news::PlayerWorth(again.game, p.player, totals).worth, p.worth) << p.player;
    again.Stop();
  }

  const fs::path file = dir.path() / "BULLETIN.ANS";
  ASSERT_EQ(kOk, Admin({"bulletin", "--format", "ansi", "--output", file.string()}).code);
  const std::string ansi = dir.Read("BULLETIN.ANS");
  EXPECT_TRUE(Has(ansi, "\x1b[0;1;35mVantrel II player rankings, ")) << ansi;
  // The worth is more than the credits: 9,184,000 against the 9,000,000 set above, as other
  // possessions count too.
  EXPECT_TRUE(Has(ansi, "    1  Bert Bow                            9,184,000       100\r\n")) << ansi;
  // The bulletin's own colour codes stay in the ANSI output, but the escape byte from the news has
  // become a dot, which leaves the rest of the sequence as harmless text.
  EXPECT_TRUE(Has(ansi, "    Anna <b>& found a .[31mplanet.\r\n")) << "no escape from the news reaches a caller";

  const std::string ascii = Admin({"bulletin", "--format", "ascii"}).out;
  // Plain ASCII may hold no escape byte at all, neither from the news nor from the bulletin's own
  // colours.
  EXPECT_EQ(std::string::npos, ascii.find('\x1b'));
  EXPECT_TRUE(Has(ascii, "Place  Name")) << ascii;

  const std::string html = Admin({"bulletin", "--format", "html"}).out;
  // Either letter case of the alias is accepted; what matters is that the brackets and the
  // ampersand are written as entities.
  EXPECT_TRUE(Has(html, "<td>Anna &lt;B&gt;&amp;</td>") || Has(html, "<td>Anna &lt;b&gt;&amp;</td>")) << html;
  // Searches the whole page, so it covers the news line, where the alias appears again, as well as
  // the table.
  EXPECT_FALSE(Has(html, "<b>")) << html;
  EXPECT_EQ(kBadUsage, Admin({"bulletin", "--format", "pdf"}).code);
}

}  // namespace
}  // namespace admin
