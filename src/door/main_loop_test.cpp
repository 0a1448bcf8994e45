// The main prompt through the harness: sector view, quitting, stacking, help, bad input.
#include "door/main_loop.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "comms/node_table.h"
#include "testing/harness.h"
#include "testing/test_node.h"
#include "testing/whole_visit.h"

namespace {

using harness::TestNode;

// Counts overlapping matches too, since the search resumes one character after the last hit: "aa"
// is found twice in "aaa".
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

class MainLoopTest : public ::testing::Test {
 protected:
  // What the logon printed is dropped, so the text a test reads begins with the main loop's own
  // output.
  void SetUp() override {
    harness::LogOn(node);
    node.ClearReceived();
  }
  // The result tells how the loop ended: kReturned after a confirmed quit, kOutOfKeys when it
  // still wanted input after the last typed key.
  TestNode::End Loop() { return node.Run(door::MainLoop); }

  // Declared before the node, which is built on this directory and is destroyed before it.
  harness::TempGameDir dir;
  TestNode node{dir};
};

TEST_F(MainLoopTest, FirstPromptOfAVisitComesAfterTheSectorView) {
  TestNode caller(dir, {.node = 2, .firstName = "NEW", .lastName = "COMER"});
  // The logon of this new player uses up the first two answers; the last two are Q and its
  // confirmation.
  caller.Type("N\rY\rQ\rY\r");
  ASSERT_EQ(TestNode::End::kReturned, harness::Visit(caller));
  const std::string text = caller.CallerText();
  const auto mail = text.find("There are no new messages");
  const auto news = text.find("What happened since your last logon:\nNo news.");
  const auto view = text.find("System: 1\n");
  const auto prompt = text.find("Main command (?=Help) ? Q");
  ASSERT_NE(std::string::npos, prompt);
  // The order is that of PlayVisit: mail notice, news, then the main loop, which draws the sector
  // before it prompts.
  EXPECT_LT(mail, news);
  EXPECT_LT(news, view);
  EXPECT_LT(view, prompt);
  EXPECT_TRUE(caller.game.quitRequested);
}

TEST_F(MainLoopTest, QuitAnsweredNoKeepsTheLoopAndDrawsNoSectorView) {
  node.Type("Q\rN\r");
  EXPECT_EQ(TestNode::End::kOutOfKeys, Loop());
  EXPECT_FALSE(node.game.quitRequested);
  const std::string text = node.CallerText();
  // The search starts from the quit question because the view drawn before the first prompt also
  // contains "System:".
  const auto question = text.find("<Quit>\n\nQuit, are you sure (Y/N) ? N\n");
  ASSERT_NE(std::string::npos, question);
  const std::string after = text.substr(question);
  EXPECT_EQ(std::string::npos, after.find("System:"));
  EXPECT_NE(std::string::npos, after.find("Main command (?=Help) ? "));
  // The refused Q still counts as the last command, and since it is not M the next prompt comes
  // without a view.
  EXPECT_EQ("Q", node.game.Kept<door::PreviousCommand>().text);
}

TEST_F(MainLoopTest, QuitTakesItsAnswerFromTheStack) {
  // The semicolon splits the line: q runs as the command and y waits on the stack until the
  // confirmation asks for it. Both work in lower case.
  node.Type("q;y\r");
  EXPECT_EQ(TestNode::End::kReturned, Loop());
  EXPECT_TRUE(node.game.quitRequested);
}

TEST_F(MainLoopTest, StackedMoveAnswerAndDockRunWithoutKeys) {
  // One line holds three pieces: M is the command, 123 answers its question for a sector, and P is
  // taken by the next main prompt.
  node.Type("M;123;P\rQ\r");  // Q leaves the SOL menu the dock at sector 1 opens
  EXPECT_EQ(TestNode::End::kOutOfKeys, Loop());
  EXPECT_EQ("", node.door().StackedCommands());
  const std::string text = node.CallerText();
  // The view before the first prompt, after the move and after the dock.
  EXPECT_EQ(3, Count(text, "System: "));
  EXPECT_NE(std::string::npos, text.find("? 123\n"));
  EXPECT_NE(std::string::npos, text.find("Main command (?=Help) ? P\n"));
  // Q was read by the port's menu and not by the main prompt, so P remains the last main command.
  EXPECT_EQ("P", node.game.Kept<door::PreviousCommand>().text);
}

TEST_F(MainLoopTest, EmptyStackedPieceWaitsForKeysAndKeepsTheRest) {
  // The empty piece between the semicolons stands where the move expects its sector. It is not
  // taken as an answer: the question waits for keys, and P stays stacked behind it.
  node.Type("M;;P\r");
  EXPECT_EQ(TestNode::End::kOutOfKeys, Loop());
  EXPECT_EQ("P", node.door().StackedCommands());

  // The extra Enter now answers the move's question by hand, after which the stacked P reaches the
  // main prompt.
  node.Type("M;;P\r\r");
  node.game.Kept<door::PreviousCommand>().text = "X";
  // P is still stacked from the first half and would otherwise run before the new line is read.
  node.door().ClearStackedCommands();
  node.ClearReceived();
  EXPECT_EQ(TestNode::End::kOutOfKeys, Loop());
  EXPECT_EQ("", node.door().StackedCommands());
  EXPECT_NE(std::string::npos, node.CallerText().find("Main command (?=Help) ? P\n"));
}

TEST_F(MainLoopTest, EmptyLineRedrawsTheViewUnknownCommandDoesNot) {
  // With the initial "M" the loop would draw a view before its first prompt. "X" prevents that, so
  // the single view counted below can only come from the empty line.
  node.game.Kept<door::PreviousCommand>().text = "X";
  node.Type("\rXYZZY\r");
  EXPECT_EQ(TestNode::End::kOutOfKeys, Loop());
  EXPECT_EQ(1, Count(node.CallerText(), "System: "));
  EXPECT_EQ("XYZZY", node.game.Kept<door::PreviousCommand>().text);
}

TEST_F(MainLoopTest, InstructionsShowPlayerDocPaged) {
  // The kit finds text files in the current directory, as the game is run.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  node.Type("Z\r");
  const TestNode::End end = Loop();  // waits at the page prompt
  // The current directory belongs to the whole process, so it is put back before anything is
  // checked.
  std::filesystem::current_path(previous);
  EXPECT_EQ(TestNode::End::kOutOfKeys, end);
  const std::string doc = dir.Read("PLAYER.DOC");
  // The line is cut before its CR or LF because the caller text compared below has plain line
  // feeds.
  const std::string firstLine = doc.substr(0, doc.find_first_of("\r\n"));
  const std::string text = node.CallerText();
  EXPECT_NE(std::string::npos, text.find("Main command (?=Help) ? Z\n" + firstLine + "\n"));
  // The page prompt is 25 characters long. Finding it at the very end shows that the guide stopped
  // after a page and is waiting for the caller.
  EXPECT_EQ("Continue,Stop,Non-stop ? ", text.substr(text.size() - 25));
}

TEST_F(MainLoopTest, HelpScreen) {
  // Called directly and not through the prompt, so the text holds the screen alone and can be
  // compared whole.
  door::ShowHelp(node.game);
  EXPECT_EQ(
      "<Help>\n"
      "\n"
      "       --- General ---                   --- Multinode stuff ---\n"
      "\n"
      "[A]  Attack another player         [SAY]  Say something (current sector)\n"
      "[C]  Computer                      [YELL] Say something (all sectors)\n"
      "[D]  Drone deploy/maint/attack     [LIST] List who else is playing\n"
      "[E]  Send out emergency SOS\n"
      "[G]  Launch probe\n"
      "[I]  Ship information\n"
      "[L]  Land/Create planet                      --- Sensors ---\n"
      "[M]  Move\n"
      "[P]  Dock at port (normal)         [S] Sensor Scan (surrounding secs)\n"
      "[PC] Dock at port (command mode)   [N] Scan object (planet, ship, etc)\n"
      "[U]  Use Device\n"
      "[V]  Record Macro\n"
      "[VT] Create trading macro\n"
      "[Y]  Engage autopilot\n"
      "[Z]  Instructions\n",
      node.CallerText());
}

// The cases cover a backspace in mid-line, backspaces on an empty line, a control character that
// leaves no trace, and the limit of 255 characters, where 300 typed x's give 255. Letter case is
// kept, because commands such as SAY need the text as typed.
TEST_F(MainLoopTest, ReadMainCommandEditsAndCapsTheLine) {
  struct Case {
    std::string keys;
    std::string line;
  };
  const Case cases[] = {
      {"MX\bZ\r", "MZ"},
      {"\b\b\bQ\r", "Q"},
      {"\x05\x7f!\r", "!"},  // DEL is a backspace
      {std::string(300, 'x') + "\r", std::string(255, 'x')},
      {"say Hello There\r", "say Hello There"},
  };
  for (const Case& c : cases) {
    // A stacked piece left from an earlier case would be read in place of the typed keys.
    node.door().ClearStackedCommands();
    node.Type(c.keys);
    std::string line;
    EXPECT_EQ(TestNode::End::kReturned,
              node.Run([&line](visit::Game& g) { line = door::ReadMainCommand(g); }));
    EXPECT_EQ(c.line, line) << c.keys;
  }
}

TEST_F(MainLoopTest, BadInputAtThePromptChangesNothing) {
  const store::PlayerRecord before = node.store.player;
  const int sector = node.store.currentSector;
  // Four kinds of bad line: digits that fill the line to its 255 characters, an escape sequence, a
  // number that is no command, and separators with nothing between them.
  node.Type(std::string(255, '9') + "\r" + "\x1b[Z\r" + "12345\r" + ";;;\r");
  EXPECT_EQ(TestNode::End::kOutOfKeys, Loop());
  // Loads the player again, so the comparison is made with the stored record and not only with the
  // copy in memory.
  node.store.LoadCurrentPlayer();
  EXPECT_EQ(before.credits, node.store.player.credits);
  EXPECT_EQ(before.energy, node.store.player.energy);
  EXPECT_EQ(sector, node.store.currentSector);
  EXPECT_FALSE(node.game.quitRequested);
}

TEST_F(MainLoopTest, InfoCommandShowsTheShip) {
  node.Type("I\r");
  EXPECT_EQ(TestNode::End::kOutOfKeys, Loop());
  const std::string text = node.CallerText();
  EXPECT_NE(std::string::npos, text.find("<Info>"));
  EXPECT_NE(std::string::npos, text.find("Ship Weight: 1299 tons"));
}

TEST_F(MainLoopTest, NodeMessagesAppearAboveARedrawnPromptWhileTyping) {
  comms::SendNodeMessage(node.store, 1, "Ace says: hello");
  // There is no Enter, so the read cannot finish and ends with kOutOfKeys, leaving the redrawn
  // prompt to be examined.
  node.Type("L");
  std::string line;
  EXPECT_EQ(TestNode::End::kOutOfKeys,
            node.Run([&line](visit::Game& g) { line = door::ReadMainCommand(g); }));
  // The raw bytes are needed here because the colour sequences are part of what is checked.
  const std::string raw = node.io.Received();
  const auto message = raw.find("\x1b[0;35mAce says: hello\r\n");
  ASSERT_NE(std::string::npos, message) << raw;
  // The search begins at the message, so the prompt printed before it cannot satisfy the check.
  EXPECT_NE(std::string::npos, raw.find("\r\n\x1b[0;36mMain command (?=Help) ? \x1b[1;37m", message));
  // Showing a message also uses it up, so it will not appear again at the next check.
  EXPECT_FALSE(comms::HasNodeMessages(node.store, 1));

  // As the caller reads it: the message, an empty line, the prompt, then the typing.
  node.ClearReceived();
  node.door().ClearStackedCommands();
  node.Type("LI");
  comms::SendNodeMessage(node.store, 1, "Ace says: again");
  node.io.AdvanceClock(2);
  node.Type("ST\r");
  EXPECT_EQ(TestNode::End::kReturned, node.Run([&line](visit::Game& g) { line = door::ReadMainCommand(g); }));
  EXPECT_EQ("LIST", line);
  const std::string text = node.CallerText();
  // The typed letters stand unbroken after the redrawn prompt, although the message was sent
  // between the two halves of the word.
  EXPECT_NE(std::string::npos, text.find("Ace says: again\n\nMain command (?=Help) ? LIST\n")) << text;
}

TEST_F(MainLoopTest, SayGetsTheLineAsTypedOnAnyPrefixCase) {
  // Only the three letters of the prefix are removed. "say Hello There" leaves " Hello There",
  // hence two blanks after the colon, and "SaYing" leaves "ing".
  node.Type("say Hello There\rSaYing\r");
  EXPECT_EQ(TestNode::End::kOutOfKeys, Loop());
  const std::string text = node.CallerText();
  EXPECT_NE(std::string::npos, text.find("Test Pilot says:  Hello There\n")) << text;
  EXPECT_NE(std::string::npos, text.find("Test Pilot says: ing\n")) << text;
}

TEST(TwoNodes, EachSeesTheOtherInTheSector) {
  harness::TempGameDir dir;
  TestNode first(dir);
  harness::LogOn(first);
  TestNode second(dir, {.node = 2, .firstName = "OTHER", .lastName = "PILOT"});
  harness::LogOn(second);
  EXPECT_EQ(1, first.store.currentPlayer);
  EXPECT_EQ(2, second.store.currentPlayer);
  second.ClearReceived();
  // An empty line is enough to have the sector drawn with the players in it.
  second.Type("\r");
  second.io.AdvanceClock(2);
  EXPECT_EQ(TestNode::End::kOutOfKeys, second.Run(door::MainLoop));
  EXPECT_NE(std::string::npos,
            second.CallerText().find("Other Players:\n    Test Pilot with 250 phaser and 250 shield.\n"));
  first.io.AdvanceClock(2);
  first.ClearReceived();
  // An empty last command makes the loop draw the view at once, so this node needs no keys.
  first.game.Kept<door::PreviousCommand>().text = "";
  EXPECT_EQ(TestNode::End::kOutOfKeys, first.Run(door::MainLoop));
  EXPECT_NE(std::string::npos, first.CallerText().find("    Other Pilot with"));
  second.Stop();
  std::array<std::uint8_t, 80> bytes{};
  first.store.ReadNodeBytes(2, bytes);
  // Stopping the second node must zero its whole record and, as checked next, leave the first
  // node's record in place.
  EXPECT_EQ((std::array<std::uint8_t, 80>{}), bytes);
  first.store.ReadNodeBytes(1, bytes);
  EXPECT_EQ(1, bytes[0]);
}

}  // namespace
