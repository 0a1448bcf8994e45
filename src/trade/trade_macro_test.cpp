// The trading macro (VT) between hand-made ports, and the keyboard macro (V).
#include "store/test_record_writer.h"
#include "trade/trade_macro.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "doorkit/door.h"
#include "trade/test_port.h"
#include "trade/trade_macro_pair.h"

namespace trade {
namespace {

constexpr int kTarget = 79;

class TradeMacroTest : public ::testing::Test, protected testing::PortFixture {
 protected:
  // The way out runs over 78 and the way back is a single jump, so a macro that mixed up the two
  // courses would show.
  TradeMacroTest() {
    // Here: 2000 farming to spare, 2000 energy wanted. There: the other way round, 1000 each.
    SetPort({3000, 3000, 5000, 0, 0}, 1000, 100000);
    PortAt(kTarget, {0, 3000, 5000, 3000, 0});
    Link(kSector, {78});
    Link(78, {kTarget});
    Link(kTarget, {kSector});
    node.door().SetMacro("OLD");
  }

  // Copies the port stored at kSector and changes only the stock, so both ports share prices and
  // colonists. SetPort therefore has to come first.
  void PortAt(int sector, const std::array<store::Comp, 5>& stock) {
    store::ColonyRecord port = Port();
    port.stock = stock;
    harness::PlacePort(s, sector, port);
  }
  // The cleared flag is also written out, because CreateTradingMacro refreshes both sectors before
  // it looks at their flags.
  void NoPortAt(int sector) {
    s.ClearSectorFlag(sector, store::kFlagPort);
    store::RecordWriter(s).WriteSector(sector);
  }
  void Link(int from, std::initializer_list<int> to) {
    harness::SetWarps(s, from, to);
  }
  // A one-way chain from `from` through first, first + 1, ... final to `to`.
  void Chain(int from, int first, int final, int to) {
    Link(from, {first});
    for (int n = first; n < final; ++n) Link(n, {n + 1});
    Link(final, {to});
  }
  std::string Macro() { return node.door().Macro(); }
};

// Only 1000 units fit each way: the target wants 1000 of the 2000 farming, and has 1000 energy for
// the 2000 wanted here. The 7000 credits are thus 7 per pair of units. The macro sells energy (4)
// before it buys farming (1) here, and does the reverse at 79.
TEST_F(TradeMacroTest, OneRoundTripBetweenTheTwoPorts) {
  const std::string text = node.Try(CreateTradingMacro, "79\r");
  EXPECT_EQ("<Trade Macro>\n\nTrade from current sector to what sector number ? 79\n"
            "Macro created: farming and energy. Est. Profit: 7000 credits.\n",
            text);
  EXPECT_EQ("PC\rS4\rB1\rQ\rM\r78\rM\r79\rPC\rS1\rB4\rQ\rM\r77\r", Macro());
}

TEST_F(TradeMacroTest, RefusalsKeepTheOldMacro) {
  struct Case {
    const char* answer;
    const char* line;
    std::function<void()> setup;
  };
  // The last two cases fail for different reasons. With equal stock both ports have farming to
  // spare and lack energy, so nothing sells either way. With 2000 energy the target just covers
  // its own want: farming could still go out, but nothing would come back.
  const Case cases[] = {
      {"0", "<Abort>", nullptr},
      {"2001", "<Abort>", nullptr},
      {"abc", "<Abort>", nullptr},
      {"500", "Both sectors must have a port in them!",
       [this] { NoPortAt(500); }},
      {"79", "Both sectors must have a port in them!",
       [this] { NoPortAt(kSector); }},
      {"79", "Two way trading is not possible between these ports.",
       [this] { PortAt(kTarget, {3000, 3000, 5000, 0, 0}); }},
      {"79", "Two way trading is not possible between these ports.",
       [this] { PortAt(kTarget, {0, 3000, 5000, 2000, 0}); }},
  };
  for (const Case& c : cases) {
    // Set anew for each case, so that a macro left by one case cannot pass or fail the next.
    node.door().SetMacro("OLD");
    if (c.setup) c.setup();
    const std::string text = node.Try(CreateTradingMacro, std::string(c.answer) + "\r");
    EXPECT_NE(std::string::npos, text.find(std::string("? ") + c.answer + "\n" + c.line + "\n"))
        << text;
    EXPECT_EQ("OLD", Macro()) << c.answer << ": " << c.line;
    // Puts back both the stock and the port flag a setup may have changed; the case after
    // NoPortAt(kSector) needs the port here again to get as far as the trade check.
    PortAt(kSector, {3000, 3000, 5000, 0, 0});
    PortAt(kTarget, {0, 3000, 5000, 3000, 0});
  }
}

// The target has no warps left, so the way out is plotted and the way home is not. The macro then
// keeps its semicolons, since they are turned into carriage returns only once both courses are
// known. The first stacked word answers the sector question; the failed course clears the rest,
// "M;5".
TEST_F(TradeMacroTest, ACourseThatCannotBePlottedEndsTheMacroWhereItGot) {
  Link(kTarget, {});
  node.door().StackCommands("79;M;5");
  const std::string text = node.Try(CreateTradingMacro, "");
  EXPECT_NE(std::string::npos, text.find("\nAutopilot can not connect these two sectors.\n"))
      << text;
  EXPECT_EQ("PC;S4;B1;Q;M;78;M;79;PC;S1;B4;Q;", Macro());
  EXPECT_EQ("", node.door().StackedCommands());
}

TEST_F(TradeMacroTest, ALongTripIsCutAt255Keys) {
  // These links take the place of the fixture's. If the old ones stayed, the shorter ways over 78
  // and straight home would win and the macro would be far too short to be cut.
  Chain(kSector, 1001, 1027, kTarget);  // 28 jumps out
  Chain(kTarget, 1101, 1110, kSector);  // 11 jumps back
  node.Try(CreateTradingMacro, "79\r");
  // The keys up to the end of the far port's steps come to 216, which leaves 39: five whole moves
  // of 7 and 4 keys of the sixth.
  const std::string macro = Macro();
  // 11 + 27 x 7 + 5 + 11 keys to the far port, then 7 per move: the sixth move home
  // ("M", 1106) is cut after "M", 11.
  EXPECT_EQ(255u, macro.size());
  EXPECT_EQ(0u, macro.find("PC\rS4\rB1\rQ\rM\r1001\rM\r1002\r"));
  EXPECT_NE(std::string::npos, macro.find("M\r1027\rM\r79\rPC\rS1\rB4\rQ\rM\r1101\r"));
  // The text searched for is 11 keys long, so finding it 11 from the end proves that the macro
  // stops there.
  EXPECT_EQ(macro.size() - 11, macro.rfind("M\r1105\rM\r11"));
}

TEST(BestTradePairTest, ThePairWithTheLargestProfitEachWay) {
  auto port = [](std::array<store::Comp, 5> stock, std::array<std::uint8_t, 5> low,
                 std::array<std::uint8_t, 5> high) {
    store::ColonyRecord p;
    p.colonists = 1000;  // wants 1000, 3000, 5000, 2000, 0
    p.stock = stock;
    p.priceLow = low;
    p.priceHigh = high;
    return p;
  };
  const std::array<std::uint8_t, 5> low = {5, 10, 15, 20, 50};
  const std::array<std::uint8_t, 5> high = {7, 13, 18, 25, 56};
  struct Case {
    const char* what;
    store::ColonyRecord x, y;
    int outbound, inbound;
    store::Comp profit;
  };
  // A unit earns the buyer's high price less the seller's low price, and the amount is the smaller
  // of one port's surplus and the other's want. In the first case the target has 2500 - 2000 = 500
  // energy to spare, so 500 x (25 - 20) = 2500 comes back.
  const Case cases[] = {
      // Farming 1000 x 2 and metals 1000 x 3 out; energy 500 x 5 back.
      {"largest profit", port({2000, 4000, 5000, 0, 0}, low, high),
       port({0, 2000, 5000, 2500, 0}, low, high), 2, 4, 3000 + 2500},
      // Farming 1000 x 3 and metals 1000 x 3 tie: the lower number wins.
      {"tie", port({2000, 4000, 5000, 0, 0}, low, high),
       port({0, 2000, 5000, 2500, 0}, low, {8, 13, 18, 25, 56}),
       1, 4, 3000 + 2500},
      // The target pays less for farming than it costs here.
      {"no profit", port({2000, 3000, 5000, 0, 0}, low, {7, 13, 18, 25, 56}),
       port({0, 3000, 5000, 3000, 0}, {5, 10, 15, 20, 50}, {4, 13, 18, 25, 56}), 0, 4, 5000},
      {"prod-inc is never wanted", port({1000, 3000, 5000, 2000, 900}, low, high),
       port({1000, 3000, 5000, 2000, 0}, low, high), 0, 0, 0},
  };
  for (const Case& c : cases) {
    const TradePair pair = BestTradePair(c.x, c.y);
    EXPECT_EQ(c.outbound, pair.outbound) << c.what;
    EXPECT_EQ(c.inbound, pair.inbound) << c.what;
    // The profit counts a direction even when the other has none: the "no profit" case still
    // expects the 1000 x 5 for energy.
    EXPECT_EQ(c.profit, pair.profit) << c.what;
  }
}

class KeyboardMacroTest : public ::testing::Test, protected testing::PortFixture {};

// "\x0e" is Control-N, which ends the recording and is not kept itself. A carriage return does not
// end it but becomes part of the macro, as in "ab\rc".
TEST_F(KeyboardMacroTest, OnlyYesAsOneLetterRecords) {
  struct Case {
    const char* keys;
    const char* macro;
  };
  const Case cases[] = {
      {"Y\rab\rc\x0e", "ab\rc"}, {"y\rx\x0e", "x"}, {"yes\r", "OLD"}, {"N\r", "OLD"}, {"\r", "OLD"},
  };
  for (const Case& c : cases) {
    node.door().SetMacro("OLD");
    node.Try(RecordKeyboardMacro, c.keys);
    EXPECT_EQ(harness::TestNode::End::kReturned, node.last) << c.keys;
    EXPECT_EQ(c.macro, node.door().Macro()) << c.keys;
  }
}

// Compares the whole dialogue letter by letter, so any change to the wording of kIntro or kBegin
// has to be made here as well.
TEST_F(KeyboardMacroTest, TheDialogue) {
  node.door().SetMacro("OLD");
  EXPECT_EQ("\nRecord your CTRL-N macro.\n\n"
            "  The CTRL-N macro is a text string that will be displayed whenever\n"
            "you hit \"Control-N\". It may conatain ANY ascii character that you\n"
            "wish to place in it.\n\nYour current macro is: \n1> OLD\n\n"
            "Do you wish to record a new macro (Y/N) ? Y\n\n"
            "OK. Begin you macro on the line below. Type \"Control-N\" when\n"
            "you are finished. There is a maximum length of 80 characters\n"
            "in the macro string.\n1> new\n",
            node.Try(RecordKeyboardMacro, "Y\rnew\x0e"));
}

}  // namespace
}  // namespace trade
