// The computer's owner reports and the complete port report on hand-placed sectors.
#include "news/reports.h"

#include <gtest/gtest.h>

#include "news/report_test_node.h"

namespace {

using news::testing::ReportTest;
using store::kFlagColony;
using store::kFlagPort;

// "Standby..." has no line end, so in the caller's text the first row, or the message for no rows,
// follows directly on the same line.
constexpr const char* kInventoryTop =
    "<Inventory Report>\n"
    "\n"
    "Sect  Name             Farming  Metals   Indstry  Energy   Prd-Inc  O\n"
    "====  ===============  =======  =======  =======  =======  =======  =\n"
    "Standby...";
constexpr const char* kTradeTop =
    "<Trade/Requirement Report>\n"
    "\n"
    "Sect  Name             Farming  Metals   Indstry  Energy   Prd-Inc  O\n"
    "====  ===============  =======  =======  =======  =======  =======  =\n"
    "Standby...";
// Expected only after a trade report with rows; the report with nothing owned ends without it.
constexpr const char* kLegend =
    "\n(Positive numbers indicate surplus; Negetives indicate requirements)\n";

// The base SetUp has to run first, because it sets the player number that the placed colonies are
// owned by.
class OwnerReportTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // Sector order, not placing order; someone else's port is left out.
    Place(1200, kFlagColony, "New Horizon Settlement", me, {10, 0, 7, 1234567, -3}, 5);
    Place(300, kFlagPort, "Vega", me, {100, 300, 0, 0, 0}, 100);
    Place(301, kFlagPort, "Not Mine", me + 1, {1, 1, 1, 1, 1}, 1);
  }
};

// The 22-character name is cut to 15, a seven-digit stock fills its column exactly, and a negative
// stock is printed with its sign.
TEST_F(OwnerReportTest, InventoryListsTheStocksOfOwnedColoniesAndPorts) {
  EXPECT_EQ(std::string(kInventoryTop) +
                " 300  Vega                 100      300        0        0        0  *\n"
                "1200  New Horizon Set       10        0        7  1234567       -3  *\n",
            node.Run(news::InventoryReport, ""));
}

// Sector 1200 has 5 colonists, so the needs are 5, 15, 25, 10 and 0; taken from stocks of 10, 0,
// 7, 1234567 and -3 they leave 5, -15, -18, 1234557 and -3. In sector 300 the first two stocks
// meet the need exactly and show 0.
TEST_F(OwnerReportTest, TradeReportShowsSurplusAsStockLessNeed) {
  // Need factors 1, 3, 5, 2, 0 per colonist.
  EXPECT_EQ(std::string(kTradeTop) +
                " 300  Vega                   0        0     -500     -200        0  *\n"
                "1200  New Horizon Set        5      -15      -18  1234557       -3  *\n" +
                kLegend,
            node.Run(news::TradeReport, ""));
}

// The three reports share one signature, so a table of function pointers runs them all on a player
// without property.
TEST_F(ReportTest, OwnerReportsWithNothingOwned) {
  struct Case {
    void (*report)(visit::Game&);
    std::string expected;
  };
  const Case cases[] = {
      {news::InventoryReport, std::string(kInventoryTop) + "You own no colonies/ports.\n"},
      {news::TradeReport, std::string(kTradeTop) + "You own no colonies/ports.\n"},
      {news::DroneReport,
       "<Drone Report>\n\nSect  Energy   Torpedo  O\n====  ======== ======== =\n"
       "Standby...You own no drones.\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, node.Run(c.report, ""));
  // The message is in light grey; the colour goes back to normal after it.
  EXPECT_NE(std::string::npos, node.io.Received().find("\x1b[0;37mYou own no drones."));
}

// The owned port must not count as a drone, so the first run still reports none.
TEST_F(ReportTest, DroneReportListsOnlyOwnDrones) {
  Place(40, kFlagPort, "Owned Port", me);
  EXPECT_NE(std::string::npos, node.Run(news::DroneReport, "").find("You own no drones."));

  // Sector 900 is placed before 17 but listed after it, the eight-digit energy fills its column,
  // and the drone in sector 18 belongs to somebody else.
  PlaceDrone(900, me, 12345678, 0);
  PlaceDrone(17, me, 250, 12);
  PlaceDrone(18, me + 1, 1, 1);
  EXPECT_EQ(
      "<Drone Report>\n\nSect  Energy   Torpedo  O\n====  ======== ======== =\n"
      "Standby...  17       250        12  *\n"
      " 900  12345678         0  *\n",
      node.Run(news::DroneReport, ""));
}

// The two %s marks stand where the typed sector numbers are echoed; PortTop fills them in.
constexpr const char* kPortTop =
    "<Complete Port Report>\n"
    "\n"
    "Starting sector number ? %s\n"
    "Ending sector number ? %s\n"
    "\n"
    "Sect  Name             Farming    Metals     Industry   Energy     Prd-Inc\n"
    "====  ===============  =========  =========  =========  =========  =========\n"
    "Standby...";

// The first replacement removes the first mark, so the same search then finds the second.
std::string PortTop(const std::string& from, const std::string& to) {
  std::string top = kPortTop;
  top.replace(top.find("%s"), 2, from);
  top.replace(top.find("%s"), 2, to);
  return top;
}

// Sector 1 is left as the new galaxy made it, so its amounts are not compared. The first 23
// characters are the number in 4 and the name in 15, each followed by two blanks; beyond that only
// the row's end and the single line are checked.
TEST_F(ReportTest, CompletePortReportFromOneToOneListsEarth) {
  const std::string text = node.Run(news::CompletePortReport, "1\r1\r");
  const std::string top = PortTop("1", "1");
  ASSERT_EQ(top, text.substr(0, top.size()));
  const std::string row = text.substr(top.size());
  EXPECT_EQ("   1  Earth            ", row.substr(0, 23));
  EXPECT_EQ("  *\n", row.substr(row.size() - 4));
  EXPECT_EQ(1, std::count(row.begin(), row.end(), '\n'));
}

TEST_F(ReportTest, CompletePortReportMarksWhatEachPortSellsOrBuys) {
  // Ports the galaxy put in this range would add rows, so it is emptied first.
  ClearSectors(500, 510);
  // Need = factor * colonists - stock; exactly 0 is a buy of 0.
  Place(502, kFlagPort, "Rigel Market", me + 7, {100, 300, 0, 1000, 40}, 100);
  Place(505, kFlagColony, "Quiet Colony", me);  // colonies are not listed
  // With no colonists and no stock all five needs are 0. Both ports belong to others, which this
  // report does not mind.
  Place(509, kFlagPort, "Altair", 203, {0, 0, 0, 0, 0}, 0);
  EXPECT_EQ(PortTop("500", "510") +
                " 502  Rigel Market     B       0  B       0  B     500  S     800  S      40  *\n"
                " 509  Altair           B       0  B       0  B       0  B       0  B       0  *\n",
            node.Run(news::CompletePortReport, "500\r510\r"));
}

TEST_F(ReportTest, CompletePortReportWithoutPortsInTheRange) {
  ClearSectors(600, 602);
  EXPECT_EQ(PortTop("600", "602") + "No ports detected.\n",
            node.Run(news::CompletePortReport, "600\r602\r"));
}

TEST_F(ReportTest, CompletePortReportRefusesABadRange) {
  // The cases are a start of 0, an end before the start, an end past sector 2000, a minus sign
  // that reads as a huge start, letters as the start, and an empty end.
  const char* const ranges[][2] = {
      {"0", "5"}, {"5", "4"}, {"1", "2001"}, {"-5", "10"}, {"abc", "10"}, {"10", ""},
  };
  for (const auto& range : ranges) {
    const std::string text =
        node.Run(news::CompletePortReport, std::string(range[0]) + "\r" + range[1] + "\r");
    // Both questions are asked before the range is judged, so even a start of 0 is followed by the
    // second prompt.
    EXPECT_EQ(std::string("<Complete Port Report>\n\nStarting sector number ? ") + range[0] +
                  "\nEnding sector number ? " + range[1] + "\nInvalid.\n",
              text)
        << range[0] << ".." << range[1];
  }
}

}  // namespace
