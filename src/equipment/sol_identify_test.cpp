// Device descriptions from DEVDESC.TXT.
#include <gtest/gtest.h>

#include <filesystem>

#include "equipment/sol_store.h"
#include "equipment/sol_test_fixture.h"

namespace equipment {
namespace {

using harness::Has;

// Runs the description lookup and the identify dialogues against a small DEVDESC.TXT that the
// fixture writes, and the lookup once more against the shipped file. Describe returns the output
// of a single lookup, while the dialogue tests script whole conversations and look for the
// expected stretch of text. The fixture's sections cover the odd layouts, so changing its text
// affects several tests at once.
class SolIdentifyTest : public testing::SolTest {
 protected:
  SolIdentifyTest() {
    // The text holds the edge cases: lines before the first heading, an empty section 3, a blank
    // after "$17", a lone "$", and a section 18 that no kind has. Section 2 is left out to get the
    // refusal.
    dir.Write("DEVDESC.TXT",
              "Notes before the first section are not shown.\r\n"
              "$1\r\nEngine line one.\r\n\r\nEngine line three.\r\n"
              "$3\r\n$4\r\nShield text.\r\n"
              "$17 \r\nScreens text.\r\n"
              "$\r\n$18\r\nNo such kind.\r\n");
  }
  std::string Describe(int kind) {
    // Clearing first leaves only this call's output in CallerText.
    node.ClearReceived();
    ShowDeviceDescription(node.game, kind);
    return node.CallerText();
  }
};

TEST_F(SolIdentifyTest, SectionsRunToTheNextDollarLine) {
  EXPECT_EQ("\nEngine line one.\n\nEngine line three.\n", Describe(1));
  EXPECT_EQ("\n", Describe(3)) << "a section followed at once by the next one is empty";
  EXPECT_EQ("\nShield text.\n", Describe(4));
  EXPECT_EQ("\nScreens text.\n", Describe(17)) << "a lone $ ends a section too";
  EXPECT_EQ("Sorry, we have no information on that device.\n", Describe(2));
  // Kind 1 was found a moment ago; the other refusal now shows that the file is read on each call
  // and not kept.
  std::filesystem::remove(dir.File("DEVDESC.TXT"));
  EXPECT_EQ("Sorry, the cabal stole our book of device descriptions....\n", Describe(1));
}

TEST_F(SolIdentifyTest, TheShippedFileDescribesEveryKind) {
  // A second directory is needed because the fixture has put its own DEVDESC.TXT into the first.
  harness::TempGameDir shipped;
  harness::TestNode other{shipped};
  for (int kind = 1; kind <= store::kKindCount; ++kind) {
    SCOPED_TRACE(kind);
    other.ClearReceived();
    ShowDeviceDescription(other.game, kind);
    const std::string text = other.CallerText();
    // A heading without text would give just the empty line, one character.
    EXPECT_GT(text.size(), 20u) << text;
    // Both refusals are longer than 20 characters, so the length alone would let them pass; both
    // begin with "Sorry".
    EXPECT_FALSE(Has(text, "Sorry")) << text;
  }
}

TEST_F(SolIdentifyTest, StoreIdentificationTakesKindsOneToSeventeen) {
  // 17 is the last valid number. 18 and 0 lie outside the range and merely bring the prompt back,
  // even though the file has a "$18" section.
  const std::string text = node.Run(IdentifyDevice, "A\r17\rY\r18\r0\r3\rN\rQ\r");
  EXPECT_TRUE(Has(text,
                  "<Identify Device>\n\n"
                  "Identify a device [I]n your ship or [A]t our store ? A\n\n"
                  "Device number to ID, [L] to list, or [Q] to quit ? 17\n"
                  "Identify a Planet Screens (Y/N) ? Y\n\nScreens text.\n\n"
                  "Device number to ID, [L] to list, or [Q] to quit ? 18\n\n"
                  "Device number to ID, [L] to list, or [Q] to quit ? 0\n\n"
                  "Device number to ID, [L] to list, or [Q] to quit ? 3\n"
                  "Identify a Phaser Bank (Y/N) ? N\n\n"
                  "Device number to ID, [L] to list, or [Q] to quit ? Q\n"))
      << text;
}

TEST_F(SolIdentifyTest, ShipIdentificationUsesTheShipsSlots) {
  // Slot 1 is filled and leads to its description. Slot 9 is empty, so it is refused without a
  // yes/no question.
  const std::string text = node.Run(IdentifyDevice, "I\r1\rY\r9\rL\rQ\r");
  EXPECT_TRUE(Has(text, "? 1\nID your Engines (Y/N) ? Y\n\nEngine line one.\n")) << text;
  EXPECT_TRUE(Has(text, "? 9\nID What? \n")) << text;
  EXPECT_TRUE(Has(text, " 6  Reactor                 1  Prod: 1500 Eu/Day  \n")) << text;
}

TEST_F(SolIdentifyTest, OtherAnswersAbort) {
  EXPECT_TRUE(Has(node.Run(IdentifyDevice, "X\r"), "our store ? X\n<Abort>\n"));
  EXPECT_TRUE(Has(node.Run(IdentifyDevice, "\r"), "our store ? \n<Abort>\n"));
}

}  // namespace
}  // namespace equipment
