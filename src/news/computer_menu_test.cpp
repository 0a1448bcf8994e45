// The computer menu: its loop, its help and its dispatch.
#include "news/computer_menu.h"

#include <gtest/gtest.h>

#include "news/report_test_node.h"

namespace {

using news::testing::ReportTest;

// The leading line end is the blank line ComputerMenu writes before each prompt, so expected
// screens can be joined from this and the echoed input.
constexpr const char* kPrompt = "\nComputer command (?=Help) ? ";

// The small q is echoed as typed but still finds the Q row, because the answer is put in capitals
// before the lookup. No [B] line is expected, as this fixture names no league.
TEST_F(ReportTest, ComputerMenuHelpAndQuit) {
  EXPECT_EQ(std::string("<Computer>\n") + kPrompt + "?\n" +
                "<Help>\n"
                "\n"
                "[C] Complete Port Report\n"
                "[D] Drone report\n"
                "[E] Enter message\n"
                "[I] Colony inventory report\n"
                "[L] Generate Rankings\n"
                "[M] MultiNode user report\n"
                "[N] Display Galactic Newspaper\n"
                "[P] Show probe log\n"
                "[R] Read Messages\n"
                "[T] Colony trading report\n"
                "[Q] Quit\n" +
                kPrompt + "q\n",
            node.Run(news::ComputerMenu, "?\rq\r"));
}

// DD shows that a row is not matched by its first letter, and the d after a blank that input is
// not trimmed.
TEST_F(ReportTest, ComputerMenuIgnoresWhatIsNotACommand) {
  // Only exact commands run; anything else shows the prompt again.
  EXPECT_EQ(std::string("<Computer>\n") + kPrompt + "X\n" + kPrompt + "\n" + kPrompt + "DD\n" +
                kPrompt + " d\n" + kPrompt + "Q\n",
            node.Run(news::ComputerMenu, "X\r\rDD\r d\rQ\r"));
}

TEST_F(ReportTest, ComputerMenuRunsEachEntry) {
  struct Case {
    std::string keys;
    std::string shows;
  };
  const Case cases[] = {
      {"C\r0\r0\r", "<Complete Port Report>"},
      {"d\r", "<Drone Report>"},
      {"I\r", "<Inventory Report>"},
      {"T\r", "<Trade/Requirement Report>"},
      {"L\r", "<Rank Players>"},
      {"M\r", "<Node Report>"},
      {"N\r", "<Display News>\n\nNo news at this time.\n"},
  };
  // With no news file ShowNews takes its refusal branch, which gives the N case a fixed text to
  // look for.
  std::filesystem::remove(dir.File("NEWS.VTL"));
  for (const Case& c : cases) {
    const std::string text = node.Run(news::ComputerMenu, c.keys + "Q\r");
    EXPECT_NE(std::string::npos, text.find(c.shows)) << c.keys << text;
    // Ending on the prompt and the echoed Q shows that the entry came back to the menu and did not
    // use up the Q itself.
    EXPECT_TRUE(text.ends_with(std::string(kPrompt) + "Q\n")) << c.keys;
  }
}

TEST_F(ReportTest, ComputerMenuEntriesOfOtherFoldersReturnToThePrompt) {
  // The reader with an empty area and the probe log of a fresh visit ask nothing.
  const std::string text = node.Run(news::ComputerMenu, "R\rP\rQ\r");
  // An entry that asked a question would have swallowed P or Q as its answer, and the text would
  // not end this way.
  EXPECT_TRUE(text.ends_with(std::string(kPrompt) + "Q\n")) << text;
}

}  // namespace
