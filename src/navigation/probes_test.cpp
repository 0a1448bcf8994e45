/*
 * Flies probes over a small map of sectors and checks the text shown, the probes left and the log.
 * The fixture builds the map and stocks two probes; the tests then feed keystrokes to SendProbe
 * and read the result back through ShowProbeLog. The log belongs to the node's game, so findings
 * carry over from one run to the next within a test.
 */
#include "navigation/probes.h"

#include <gtest/gtest.h>

#include <string>

#include "navigation/probe_log.h"
#include "navigation/scans_test_fixture.h"

namespace navigation {
namespace {

// Sector numbers are right-aligned to four places, hence the two spaces before 12 and 40.
const std::string kCourseLog =
    "<Probe Log>\n\n"
    "  12: Port: Vega Exchange, Selling: FRM/PRD\n"
    "  40: Colony: New Hope\n"
    "  40: User: Zed Armed w/ 250 phaser and 250 shield.\n";

// From sector 10 the course to 7 is 10 - 12 - 40 - 7: a port at 12, a colony and another
// ship at 40, nothing at 7. Sector 11 is a dead end.
class ProbeTest : public testing::SectorFixture {
 protected:
  ProbeTest() {
    Sector(kHome, {12, 11});
    Sector(12, {40});
    Sector(40, {7, 12});
    Sector(7, {});
    Sector(11, {});
    // The first and fifth amounts are the nonzero ones, matching the FRM/PRD in the expected
    // texts.
    Port(12, "Vega Exchange", {101, 0, 0, 0, 3}, 100);
    Colony(40, "New Hope");
    Ship(3, "ZED ARMED", 40);
    SetProbes(2);
  }
  void SetProbes(store::Comp n) {
    harness::ChangePlayer(one.store, [n](store::PlayerRecord& p) { p.probes = n; });
  }
  // Reloads the player before reading, so the count is the stored one and not a value left in
  // memory.
  store::Comp Probes() {
    one.store.LoadCurrentPlayer();
    return one.store.player.probes;
  }
  std::string Log() { return one.Run(ShowProbeLog, ""); }
};

TEST_F(ProbeTest, ReportsAndLogsEverySectorWithSomethingInIt) {
  // The start sector is not probed, as the flight begins at the second entry of the course. Sector
  // 7 gets no heading because nothing is found there.
  const std::string text = one.Run(SendProbe, "7\rY\r");
  EXPECT_EQ(
      "<Launch Probe>\n\nSend probe to what sector number ? 7\n\n"
      "The path from sector 10 to 7: \n  12 - 40 - 7\n\n"
      "Send a probe (Y/N) ? Y\n\n"
      "Sector: 12\n    Port: Vega Exchange, Selling: FRM/PRD\n"
      "Sector: 40\n    Colony: New Hope\n    Zed Armed with 250 phaser and 250 shield.\n",
      text);
  EXPECT_EQ(1, Probes()) << "a launch uses up one probe";
  EXPECT_EQ(kCourseLog, Log());
}

TEST_F(ProbeTest, EmptySectorsGiveNoDataFound) {
  const std::string text = one.Run(SendProbe, "11\rY\r");
  EXPECT_EQ(std::string::npos, text.find("Sector:"));
  EXPECT_NE(std::string::npos, text.find("  11\n\nSend a probe (Y/N) ? Y\n\nNo data found\n"))
      << text;
  EXPECT_EQ("<Probe Log>\n\nNo data logged.\n", Log());
}

TEST_F(ProbeTest, RefusalsLaunchNothing) {
  struct Case {
    std::string keys;
    store::Comp probes;
    std::string answer;
  };
  // The first six stop at the course question. The seventh has a valid course but is refused
  // before the Y/N prompt. The last two are declined at that prompt, where an empty answer counts
  // as no.
  const Case cases[] = {
      {"0\r", 2, "Invalid sector number!"},     {"2001\r", 2, "Invalid sector number!"},
      {"-12\r", 2, "Invalid sector number!"},   {"seven\r", 2, "Invalid sector number!"},
      {"\r", 2, "Invalid sector number!"},      {"10\r", 2, "No solution."},
      {"7\r", 0, "You don't have any probes!"}, {"7\rN\r", 2, "Send a probe (Y/N) ? N\n"},
      {"7\r\r", 2, "Send a probe (Y/N) ? \n"},
  };
  for (const Case& c : cases) {
    SetProbes(c.probes);
    const std::string text = one.Run(SendProbe, c.keys);
    EXPECT_NE(std::string::npos, text.find(c.answer)) << c.keys << "\n" << text;
    EXPECT_EQ(std::string::npos, text.find("No data found")) << c.keys;
    EXPECT_EQ(c.probes, Probes()) << c.keys;
  }
  EXPECT_EQ("<Probe Log>\n\nNo data logged.\n", Log());
}

TEST_F(ProbeTest, AFindingIsLoggedOnceHoweverOftenItIsProbed) {
  Sector(7, {12});
  Sector(5, {});
  // SetWarps replaces the links made above, so the first course passes every sector with something
  // in it, though in another order. The second flight meets only the port at 12, which is already
  // logged, yet still costs a probe.
  harness::SetWarps(one.store, 40, {5});
  harness::SetWarps(one.store, 12, {7});
  harness::SetWarps(one.store, 7, {40});
  // 10 - 12 - 7 - 40 - 5: then again to 12.
  one.Run(SendProbe, "5\rY\r");
  one.Run(SendProbe, "12\rY\r");
  EXPECT_EQ(kCourseLog, Log());
  EXPECT_EQ(0, Probes());
}

TEST_F(ProbeTest, ALongAliasIsCutInTheLogButShownWhole) {
  const std::string alias = "THE VERY LONG NAMED CAPTAIN OF X";  // 32 characters
  Ship(3, alias, 40);
  const std::string text = one.Run(SendProbe, "7\rY\r");
  EXPECT_NE(std::string::npos,
            text.find("    The Very Long Named Captain Of X with 250 phaser and 250 shield.\n"));
  // This text is 68 characters long, so the cut at 60 drops " shield." and the log line ends in
  // "and 250".
  const std::string logged = "User: The Very Long Named Captain Of X w/ 250 phaser and 250 shield.";
  EXPECT_NE(std::string::npos, Log().find("  40: " + logged.substr(0, 60) + "\n"));
}

TEST_F(ProbeTest, TheLogKeepsTheLatest25DistinctFindings) {
  // One finding more than the 25 slots: finding 1 is pushed out and the log starts at sector 20.
  for (int n = 1; n <= 26; ++n) AddProbeLog(one.game, n * 10, "finding " + std::to_string(n));
  AddProbeLog(one.game, 260, "finding 26");  // already there: nothing changes
  const std::string log = Log();
  EXPECT_EQ(std::string::npos, log.find("finding 1\n"));
  // Also proves that the repeated finding 26 took no slot, since a second copy would have pushed
  // out finding 2.
  EXPECT_EQ(0u, log.find("<Probe Log>\n\n  20: finding 2\n  30: finding 3\n")) << log;
  EXPECT_NE(std::string::npos, log.find(" 250: finding 25\n 260: finding 26\n"));
  EXPECT_EQ(log.size() - 1, log.rfind("finding 26\n") + std::string("finding 26").size());
  // The same text in another sector is a finding of its own.
  AddProbeLog(one.game, 2000, "finding 26");
  EXPECT_NE(std::string::npos, Log().find(" 260: finding 26\n2000: finding 26\n"));
}

}  // namespace
}  // namespace navigation
