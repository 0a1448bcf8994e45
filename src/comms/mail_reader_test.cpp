/*
 * Drives the mail reader, the new-mail count and the logon notice on a test node, with messages
 * posted straight into its area and the player's answers given as one string of keys. The checks
 * compare the text shown, the sequence of message numbers in the prompts and the mark stored
 * afterwards; a few look at the raw bytes sent to the terminal or at the log. Reads within one
 * test share the stored mark, so each one starts where the last one quit unless SetMark comes
 * between. The table of control lines needs no node.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "comms/mail.h"
#include "comms/mail_notice.h"
#include "comms/mail_test_node.h"
#include "doorkit/event_log.h"

namespace comms {
namespace {

class MailReaderTest : public testing::MailTest {
 protected:
  // Hides the base fixture's Read(int), so a test here fetches a stored message through Area()
  // instead.
  std::string Read(const std::string& keys) { return node.Try(ReadMail, keys); }
  // The numbers of the messages shown, in order, from the reader's prompts.
  static std::string Shown(const std::string& text) {
    std::string numbers;
    // The searched text is 15 characters long, so the number runs from at + 15 to the comma:
    // "[3,1..6]" adds "3 ".
    for (auto at = text.find("Read Messages ["); at != std::string::npos;
         at = text.find("Read Messages [", at + 1))
      numbers += text.substr(at + 15, text.find(',', at) - at - 15) + " ";
    return numbers;
  }
};

// With nothing posted the highest number, 0, is below the first one, so the reader returns before
// any prompt and needs no keys.
TEST_F(MailReaderTest, NoMessages) {
  EXPECT_EQ("<Read Mail>\nThere are no messages present.\n", Read(""));
}

TEST_F(MailReaderTest, ANewPlayerStartsAtOneAndTheMarkIsKeptOnQuit) {
  Post("Ann", "All", false, {"Hello all\r", "--- Vantrel II\r", " * Origin: Far away\r"}, "Greetings");
  Post("Bob", "All", false);
  const std::string shown = Read("N\rQ\r");
  EXPECT_NE(std::string::npos, shown.find("    Num: 1"));
  // The tear and origin lines are control lines, so only "Hello all" stands between the rule and
  // the prompt.
  EXPECT_NE(std::string::npos,
            shown.find("   From: Ann\n     To: All\nSubject: Greetings\n" + std::string(72, '-') +
                       "\nHello all\n\nRead Messages [1,1..2] [N]ext, [P]rev, [R]eply, [Q]uit ? "));
  EXPECT_EQ("1 2 ", Shown(shown));
  EXPECT_EQ(2, Mark());
}

TEST_F(MailReaderTest, TheHeaderLineHasTheDateAtColumn40) {
  Post("Ann", "All", false);
  const std::string shown = Read("Q\r");
  // The label and the number take 10 characters and the padding 29, which puts the next text at
  // column 40. Post sets no date, so nothing follows the label.
  EXPECT_NE(std::string::npos, shown.find("    Num: 1" + std::string(29, ' ') + "   Date: \n"));
  // The padding is green; the date and its label are white, like the number.
  EXPECT_NE(std::string::npos,
            node.io.Received().find("\x1b[0;32m    Num: \x1b[1;37m1\x1b[0;32m" +
                                    std::string(29, ' ') + "\x1b[1;37m   Date: \r\n\x1b[0;32m   From: "))
      << node.io.Received();
}

TEST_F(MailReaderTest, PrivateMessagesOfOthersAreSkipped) {
  Post("Ann", "All", false);                 // 1
  Post("Ann", "Bob", true);                  // 2: not ours
  Post("Bob", "test pilot", true);           // 3: to us
  Post("Bob", "Ann", true);                  // 4: not ours
  Post("Test Pilot", "Ann", true);           // 5: from us
  Post("Bob", "Ann", true);                  // 6: not ours
  // Past the last message the reader stops at it, whoever may read it.
  EXPECT_EQ("1 3 5 6 5 3 1 ", Shown(Read("N\rN\rN\rP\rP\rP\rQ\r")));
  // The mark is the message on which the player quit, not the highest one shown, which was 6.
  EXPECT_EQ(1, Mark());
  // An empty answer goes on the way the last one went.
  EXPECT_EQ("1 3 5 3 1 ", Shown(Read("N\r\rP\r\rQ\r")));
  // Only the bare letters are commands: anything else shows the same message again.
  EXPECT_EQ("1 1 1 3 3 ", Shown(Read("NEXT\rQUIT\rn\rX\rQ\r")));
  // The mark can point at one: it is shown as private.
  SetMark(2);
  // A mark inside the area is opened as it stands; the search for a readable message runs only
  // when the mark lies below the first number.
  EXPECT_NE(std::string::npos, Read("Q\r").find("Message is private.\n\nRead Messages [2,1.."));
}

TEST_F(MailReaderTest, TheMarkIsLoweredToTheHighestMessage) {
  Post("Ann", "All", false);
  SetMark(9);
  EXPECT_EQ("1 ", Shown(Read("Q\r")));
  EXPECT_EQ(1, Mark());
}

TEST_F(MailReaderTest, AMissingMessageShowsAsDeleted) {
  node.game.config.fidoFormat = true;
  Post("Ann", "All", false);  // 2.msg
  Post("Ann", "All", false);  // 3.msg
  std::filesystem::remove(node.game.config.messageDir + "/2.msg");
  // The remaining 3.msg keeps the highest number at 3, so mark 2 is still in range and the reader
  // opens on the gap itself.
  SetMark(2);
  const std::string shown = Read("Q\r");
  EXPECT_NE(std::string::npos, shown.find("   From: DELETED\n"));
  EXPECT_EQ("2 ", Shown(shown));
}

// With 1.msg alone the highest number is 1 and the first is 2, so the area counts as empty.
TEST_F(MailReaderTest, TheTossersHighWaterMarkIsNoMessage) {
  node.game.config.fidoFormat = true;
  std::filesystem::create_directories(node.game.config.messageDir);
  std::filesystem::copy_file(VANTREL_SOURCE_DIR "/tests/fixtures/fidonet/tossed/1.msg",
                             node.game.config.messageDir + "/1.msg");
  EXPECT_EQ("<Read Mail>\nThere are no messages present.\n", Read(""));
  Post("Ann", "All", false);  // 2.msg
  EXPECT_EQ(1, CountNewMail(node.game));
  // P from message 2 would reach 1, below the first number, so the reader stays at 2 and shows it
  // again.
  const std::string shown = Read("P\rQ\r");
  EXPECT_EQ(std::string::npos, shown.find("Message is private.")) << shown;
  EXPECT_EQ("2 2 ", Shown(shown));
}

TEST_F(MailReaderTest, ControlCharactersReachNoTerminal) {
  for (const bool fido : {false, true}) {
    SCOPED_TRACE(fido);
    node.game.config.fidoFormat = fido;
    SetMark(0);
    // Post returns the number because it differs by format: the first message is 1 in the own
    // format and 2 in a FidoNet area.
    const int n = Post("Ann\x1b[5m", "All", false, {"\x1b[2J wiped\r", "\x1b]0;title\x07 and \x1bP+q\x1b\\\r"},
                       "Sub\x1bject");
    SetMark(n);
    const std::string shown = Read("Q\r");
    // Each control character turns into one dot and the rest of the sequence stays as plain text.
    EXPECT_NE(std::string::npos, shown.find("   From: Ann.[5m\n")) << shown;
    EXPECT_NE(std::string::npos, shown.find("Subject: Sub.ject\n"));
    EXPECT_NE(std::string::npos, shown.find(".[2J wiped\n.]0;title. and .P+q.\\\n"));
    // (The kit's own screen clear sends ESC [2J to ANSI callers; the mail's must not.)
    for (const char* sequence : {"\x1b[2J wiped", "\x1b]", "\x1bP", "\x07", "\x1b[5m"})
      EXPECT_EQ(std::string::npos, node.io.Received().find(sequence)) << sequence;
  }
}

TEST_F(MailReaderTest, MailToTheBbsNameIsCountedAndShown) {
  // The stored name and the address differ in case on purpose: the privacy rule must match them
  // all the same.
  harness::ChangePlayer(node.store, [](store::PlayerRecord& p) { p.bbsName.set("REAL NAME"); });
  Post("Ann", "Real Name", true);  // 1
  Post("Ann", "Bob", true);        // 2: somebody else's
  Post("Ann", "All", false);       // 3
  EXPECT_EQ(2, CountNewMail(node.game));
  const std::string shown = Read("N\rN\rQ\r");
  // The second N finds nothing after 3, so the last message is shown again.
  EXPECT_EQ("1 3 3 ", Shown(shown));
  EXPECT_EQ(std::string::npos, shown.find("Message is private.")) << shown;
}

TEST_F(MailReaderTest, AnUnusableMessageAreaSwitchesMailOffForTheVisit) {
  // A plain file where the message directory should be makes opening the area fail.
  dir.Write("not-a-folder", "");
  node.game.config.messageDir = dir.File("not-a-folder");
  node.door().log().Open(dir.File("VANTREL.LOG"), &node.io.clock);
  const std::string off = "Mail is switched off for this visit: the message area cannot be used.\n";
  // CountNewMail returns -1 here, so the notice adds no line of its own to the one about mail
  // being off.
  EXPECT_EQ(off, node.Try(comms::ShowMailNotice, ""));
  EXPECT_EQ(harness::TestNode::End::kReturned, node.last);
  EXPECT_EQ("<Read Mail>\n" + off, Read(""));
  EXPECT_EQ(off, node.Try([](visit::Game& g) { WriteMail(g); }, ""));
  EXPECT_EQ(harness::TestNode::End::kReturned, node.last);
  // The sysop is told once, with the file and the error.
  int reports = 0;
  for (int row = 1; row <= 25; ++row)
    if (node.io.ScreenRow(row).find("Mail switched off: ") != std::string::npos) ++reports;
  EXPECT_EQ(1, reports);
  const std::string log = dir.Read("VANTREL.LOG");
  EXPECT_NE(std::string::npos, log.find("Mail switched off: ")) << log;
  // The first and last places found are the same only if the report was logged once, although
  // three calls needed the area.
  EXPECT_EQ(log.find("Mail switched off: "), log.rfind("Mail switched off: ")) << log;
}

TEST_F(MailReaderTest, AReplyAnswersTheSenderWithRe) {
  Post("ann lee", "All", false, {"hi\r"}, "Trade");
  // R opens the editor with addressee and subject filled in; N declines a private message, the
  // empty line ends the text and S saves. Q then leaves the reader, which is still at message 1.
  const std::string shown = Read("R\rN\rThanks\r\rS\rQ\r");
  EXPECT_NE(std::string::npos, shown.find("     To: Ann Lee\nSubject: Re: Trade\n"));
  EXPECT_EQ(2, Area()->HighestMessage());
  MessageRecord m;
  Area()->ReadMessage(2, m);
  EXPECT_EQ("Ann Lee", m.to);
  EXPECT_EQ("Thanks", m.lines[0]);
  EXPECT_EQ(1, Mark());
}

TEST_F(MailReaderTest, CarrierLossKeepsTheOldMark) {
  Post("Ann", "All", false);
  Post("Ann", "All", false);
  SetMark(1);
  // Message 2 has been shown by now, but the mark is stored only after Q, so it stays at 1.
  Read("N\r");  // then no more keys
  EXPECT_EQ(1, Mark());
}

// The pairs mark the limits of the rule: three spaces before "---" still hide the line and four do
// not; "xPATH" is hidden, "my  path" is not. Lower-case names such as "seen_by" and "area" count
// too.
TEST(ControlLineTest, HiddenLines) {
  struct Case {
    std::string line;
    bool hidden;
  };
  const Case cases[] = {
      {"\x01MSGID: 2:250/1 1", true}, {" * Origin: Here (1:1/1)", true}, {"SEEN-BY: 250/1", true},
      {"seen_by: 1", true},           {"PATH: 1", true},                {"  area:X", true},
      {"--- Vantrel II", true},       {"---", true},                    {"   ---x", true},
      {"    --- late", false},        {"Hello", false},                 {"", false},
      {"my  path", false},            {"     * origin", false},            {"xPATH", true},
      {" SEEN-BY: 1", false},  // a typed one, kept as text
  };
  for (const Case& c : cases) EXPECT_EQ(c.hidden, IsControlLine(c.line)) << c.line;
}

TEST_F(MailReaderTest, NewMailCountsPublicMessagesAndOursAfterTheMark) {
  harness::ChangePlayer(node.store, [](store::PlayerRecord& p) { p.bbsName.set("Real Name"); });
  EXPECT_EQ(0, CountNewMail(node.game));
  Post("Test Pilot", "All", false);     // 1: our own public one counts
  Post("Ann", "TEST PILOT", true);      // 2: to the alias
  Post("Ann", "real name", true);       // 3: to the BBS name
  Post("Ann", "Bob", true);             // 4: somebody else's
  Post("Ann", "All", false);            // 5
  // Messages 1, 2, 3 and 5 count. With the mark at 2 only 3 and 5 are left, and mark 40 is lowered
  // to 5, after which nothing follows.
  EXPECT_EQ(4, CountNewMail(node.game));
  SetMark(2);
  EXPECT_EQ(2, CountNewMail(node.game));
  SetMark(40);
  EXPECT_EQ(0, CountNewMail(node.game));
}

TEST_F(MailReaderTest, TheLogonNotice) {
  EXPECT_EQ("There are no new messages\n", node.Try(comms::ShowMailNotice, ""));
  Post("Ann", "All", false);
  Post("Ann", "All", false);
  EXPECT_EQ("2 new messages are present.\n", node.Try(comms::ShowMailNotice, ""));
  // Gaps in a FidoNet area are nobody's mail.
  node.game.config.fidoFormat = true;
  // The two earlier messages are not <n>.msg files, so this one becomes 2.msg and number 1 adds
  // nothing to the count.
  Post("Ann", "All", false);
  EXPECT_EQ("1 new messages are present.\n", node.Try(comms::ShowMailNotice, ""));
}

}  // namespace
}  // namespace comms
