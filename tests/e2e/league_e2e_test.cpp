// A league of two boards, each its own game directory with its own FidoNet address,
// their score messages carried by a real tosser (CrashMail II) both ways: after a daily
// run on each, a caller on either board sees the same table, and so do the sysop's
// tool and the web scoreboard.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "admin/admin_run.h"
#include "game_fixture.h"
#include "host/web/web_scores.h"
#include "quiet_run.h"
#include "testing/crashmail_tree.h"

namespace {

namespace fs = std::filesystem;

// One board: its game, and its tosser's tree.
struct Board {
  Board(const fs::path& tree, const std::string& name, const std::string& aka, const std::string& link,
        const std::vector<std::string>& players)
      : game(players, 1), ftn(tree / name, aka, link, "VTLEAGUE", "league") {
    game.dir.Write("GAME.CTL", game.dir.Read("GAME.CTL") + "\nORIGIN The " + name + " board (" + aka +
                                   ")\nLEAGUE Outer Rim\nLEAGUEBOARD " + name + "\nLEAGUEAREA " +
                                   ftn.Path("msg/league") + "\nLEAGUEKEY Se5ame-shared\n");
  }

  // What this board's scan left for the link goes into `to`'s inbound, as a mailer
  // would carry it; `to` tosses it.
  void MailTo(const Board& to) const {
    ASSERT_TRUE(ftn.Run("SCAN"));
    const auto packets = ftn.Packets();
    ASSERT_EQ(1u, packets.size()) << "the scan exported no score";
    fs::rename(packets[0], to.ftn.base / "inbound" / packets[0].filename());
    ASSERT_TRUE(to.ftn.Run("TOSS"));
  }

  // The table as a caller on node 1 sees it: the computer menu, then B.
  std::string CallerView() {
    auto caller = game.Start(1, 1);
    EXPECT_TRUE(e2e::Answer(*caller, "C", "Computer command (?=Help) ? "));
    EXPECT_TRUE(e2e::Answer(*caller, "B", "drops off."));
    const std::string text = caller->Text();
    const std::size_t start = text.rfind("<League Table>");
    const std::size_t end = text.rfind("drops off.");
    caller->Send("Q\rQ\r");
    return start == std::string::npos || end == std::string::npos ? text : text.substr(start, end - start);
  }

  std::string AdminView() const {
    std::ostringstream out, err;
    std::istringstream in;
    EXPECT_EQ(0, admin::RunAdmin({"--dir", game.dir.path().string(), "league"}, out, err, in)) << err.str();
    // How deep each board has read its own area differs; the table does not.
    const std::string text = out.str();
    return text.substr(0, text.find("\nLast scores"));
  }

  e2e::GameFixture game;
  harness::CrashmailTree ftn;
};

class League : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!harness::HaveCrashmail()) GTEST_SKIP() << "crashmail is not installed (scripts/ensure-deps installs it)";
    char name[] = "/tmp/vtlgXXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(name));
    tree_ = name;
  }
  void TearDown() override {
    std::error_code ignored;
    if (!tree_.empty()) fs::remove_all(tree_, ignored);
  }
  fs::path tree_;
};

TEST_F(League, TwoBoardsExchangeScoresThroughTheTosserAndShowOneTable) {
  Board moon(tree_, "MOON", "2:250/1", "2:250/2", {"Alma One", "Ann Two"});
  Board hollow(tree_, "HOLLOW", "2:250/2", "2:250/1", {"Bea Three"});

  ASSERT_EQ(0, e2e::Maintain(moon.game.dir).exitCode);
  moon.MailTo(hollow);
  ASSERT_EQ(0, e2e::Maintain(hollow.game.dir).exitCode);
  hollow.MailTo(moon);

  const std::string seenOnMoon = moon.CallerView();
  const std::string seenOnHollow = hollow.CallerView();
  EXPECT_NE(std::string::npos, seenOnMoon.find(" 1  MOON            1        2           618000  Alma One\n"
                                                " 2  HOLLOW          1        1           309000  Bea Three\n"))
      << seenOnMoon;
  EXPECT_NE(std::string::npos, seenOnMoon.find(" 3  Bea Three                  HOLLOW                 309000\n"))
      << seenOnMoon;
  EXPECT_EQ(seenOnMoon, seenOnHollow);
  EXPECT_EQ(moon.AdminView(), hollow.AdminView());
  const std::string page = host::ScoreboardPage(host::ReadScoreboard(hollow.game.dir.path().string()), "Hollow", 60);
  EXPECT_NE(std::string::npos, page.find("<h2>The Outer Rim league</h2>")) << page;
  EXPECT_NE(std::string::npos, page.find("<tr><td>MOON</td><td class=\"number\">1</td>")) << page;
  EXPECT_NE(std::string::npos, moon.game.dir.Read("VANTREL.LOG").find("league: score for day 1 sent as message 2"));
}

}  // namespace
