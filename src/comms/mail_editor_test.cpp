/*
 * Drives the mail editor through scripted keys and then reads the saved message back from the
 * area. Most scripts answer the header questions, type the text, end it with a blank line and give
 * editor commands. The checks look at what the terminal showed and at the stored lines, trailer
 * included. Messages pile up within a test, so loops over cases read the highest number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comms/mail.h"
#include "comms/mail_test_node.h"
#include "doorkit/door.h"

namespace comms {
namespace {

using harness::TestNode;

// Each test builds on the same short script, so its own strings hold only what differs: the text
// typed and the commands after it.
class MailEditorTest : public testing::MailTest {
 protected:
  // A new public message to Bob with subject Hello, then `text` and `commands`.
  std::string Write(const std::string& text, const std::string& commands = "S\r") {
    // `text` must bring its own closing blank line, or the commands would be typed into the
    // message. Text that fills the last permitted line needs none.
    return node.Try([](visit::Game& g) { WriteMail(g); }, "bob smith\rHello\rN\r" + text + commands);
  }
  std::vector<std::string> Lines(int n) {
    const MessageRecord m = Read(n);
    // Only the first `lineCount` entries belong to the message.
    return {m.lines.begin(), m.lines.begin() + m.lineCount};
  }
  // The four lines AddTrailer appends, written without their '\r' as the comparison with the lines
  // read back needs them.
  std::vector<std::string> WithTrailer(std::vector<std::string> lines) {
    lines.insert(lines.end(), {"", "--- Vantrel II", "", " * Origin: " + node.game.config.originLine});
    return lines;
  }
};

// A typed addressee is echoed as typed and capitalised only in the record, so the screen shows
// "bob smith" and the message holds "Bob Smith". The third line number appears because the blank
// line that ends entry is typed there.
TEST_F(MailEditorTest, ANewMessageIsSavedWithItsTrailer) {
  const std::string shown = Write("Hello Bob\rSecond line\r\r");
  EXPECT_NE(std::string::npos, shown.find("   From: Test Pilot\n     To: bob smith\nSubject: Hello\n   Date: "));
  EXPECT_NE(std::string::npos, shown.find("Enter text now. Type a blank line to exit entry mode.\n 1:Hello Bob\n 2:Second line\n 3:\n"));
  EXPECT_NE(std::string::npos, shown.find("Enter: Cont, Edit, Del, Ins, List, Visual, Save, Abort ? S\nSaving message...."));
  EXPECT_EQ(TestNode::End::kReturned, node.last);
  ASSERT_EQ(1, Area()->HighestMessage());
  const MessageRecord m = Read(1);
  EXPECT_EQ("Test Pilot", m.from);
  EXPECT_EQ("Bob Smith", m.to);
  EXPECT_EQ("Hello", m.subject);
  EXPECT_EQ(0, m.attributes);
  EXPECT_EQ(WithTrailer({"Hello Bob", "Second line"}), Lines(1));
}

TEST_F(MailEditorTest, TypedControlKeysAreNotTaken) {
  // The literals are split because a hex escape takes every hex digit after it: "\x07b" would be
  // one character. Keys 7, 11 and 12 are dropped and 127 removes the "c", which leaves "abd".
  const std::string shown = Write("a\x07" "b\x0b" "c\x7f" "d\x0c\r\r");
  EXPECT_EQ(WithTrailer({"abd"}), Lines(1));  // DEL rubs out like backspace
  EXPECT_EQ(std::string::npos, node.io.Received().find("\x07")) << shown;
}

// Saving puts a blank in front of both spellings, in either case, so the reader no longer takes
// them for control lines and shows them.
TEST_F(MailEditorTest, ATypedSeenByLineStaysText) {
  for (const bool fido : {false, true}) {
    SCOPED_TRACE(fido);
    // The area is opened anew by each call, so changing the format between rounds is enough.
    node.game.config.fidoFormat = fido;
    Write("SEEN-BY: 250/1\rseen_by me\r\r");
    const int n = Area()->HighestMessage();
    std::vector<std::string> expected = WithTrailer({" SEEN-BY: 250/1", " seen_by me"});
    if (fido) expected.push_back("");  // after the last hard line end
    EXPECT_EQ(expected, Lines(n));
    SetMark(n);
    const std::string shown = node.Try(ReadMail, "Q\r");
    EXPECT_NE(std::string::npos, shown.find("\n SEEN-BY: 250/1\n seen_by me\n")) << shown;
  }
}

// The blank line comes first, so no text line is stored and the trailer starts at the first place.
TEST_F(MailEditorTest, AnEmptyFirstLineSavesOnlyTheTrailer) {
  Write("\r");
  EXPECT_EQ(WithTrailer({}), Lines(1));
}

TEST_F(MailEditorTest, AbortSavesNothing) {
  const std::string shown = Write("text\r\r", "V\rA\r");
  EXPECT_NE(std::string::npos, shown.find("Message aborted."));
  EXPECT_EQ(0, Area()->HighestMessage());
}

// "Yes" counts by its first letter, and an empty answer means public. The private mark is
// attribute value 1.
TEST_F(MailEditorTest, PrivateAnswers) {
  for (const char* answer : {"y", "Yes", "n", ""}) {
    node.Try([](visit::Game& g) { WriteMail(g); }, std::string("x\rs\r") + answer + "\r\rS\r");
    const int n = Area()->HighestMessage();
    EXPECT_EQ(answer[0] == 'y' || answer[0] == 'Y' ? 1 : 0, Read(n).attributes) << answer;
  }
}

// The 73rd character forces a break, and a blank at index 60 or later decides where. In the third
// case the blank is at index 59, so the line is cut at 73 characters and 7 of the 20 letters go
// on. In the last case 73 of 80 letters stay, two of the other 7 are rubbed out and "q" is added.
TEST_F(MailEditorTest, TypedLinesWrapAtTheLastBlankBeyondColumn60) {
  const std::string a60(60, 'a'), b(12, 'b');
  struct Case {
    std::string typed;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {a60 + " " + b + "cd e\r", {a60, b + "cd e"}},         // the blank is at 61
      {a60 + " " + std::string(11, 'b') + "\r", {a60 + " " + std::string(11, 'b')}},  // 72 fit
      {std::string(59, 'a') + " " + std::string(20, 'b') + "\r",  // a blank at 60 is not beyond
       {std::string(59, 'a') + " " + std::string(13, 'b'), std::string(7, 'b')}},
      {std::string(80, 'z') + "\b\bq\r", {std::string(73, 'z'), std::string(5, 'z') + "q"}},
  };
  for (const Case& c : cases) {
    // The added Enter is the blank line that ends entry.
    Write(c.typed + "\r");
    EXPECT_EQ(WithTrailer(c.lines), Lines(Area()->HighestMessage())) << c.typed;
  }
}

TEST_F(MailEditorTest, TheWrapEchoesTheCarriedWord) {
  const std::string shown = Write(std::string(65, 'a') + " wrapped\r\r");
  std::string erase;
  // One rub-out for each of the seven letters of "wrapped"; the blank before it stays on the
  // screen.
  for (int i = 0; i < 7; ++i) erase += "\b \b";
  const std::string& raw = node.io.Received();
  EXPECT_NE(std::string::npos, raw.find(std::string(65, 'a') + " wrapped" + erase + "\r\n")) << shown;
  EXPECT_NE(std::string::npos, shown.find("\n 2:wrapped\n"));
}

// Each case starts from the same three lines and saves at the end, so a refused number (0, 4 or
// "x") must leave the text as it was.
TEST_F(MailEditorTest, LineCommands) {
  struct Case {
    std::string commands;
    std::string shown;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"I\r0\r", "Insert before what line [1..3] ? 0\nInvalid line number.", {"one", "two", "three"}},
      {"I\r2\rnew\r", "Enter text on the line below. 77 characters max length\n>new", {"one", "new", "two", "three"}},
      {"D\r4\r", "Delete line number [1..3] ? 4\nInvalid line number.", {"one", "two", "three"}},
      {"D\r1\r", "", {"two", "three"}},
      {"E\rx\r", "Edit line number [1..3] ? x\nInvalid line number\n", {"one", "two", "three"}},
      {"E\r2\rTWO\r", "Re-enter line below. 77 characters max.\n>TWO", {"one", "TWO", "three"}},
      {"E\r3\rlast\r", "", {"one", "two", "last"}},
      {"L\r", " 1:one\n 2:two\n 3:three\n", {"one", "two", "three"}},
      {"C\rfour\r\r", " 4:four", {"one", "two", "three", "four"}},
  };
  for (const Case& c : cases) {
    const std::string shown = Write("one\rtwo\rthree\r\r", c.commands + "S\r");
    // An empty `shown` is found in any text, so those cases check the saved lines alone.
    EXPECT_NE(std::string::npos, shown.find(c.shown)) << c.commands << "\n" << shown;
    EXPECT_EQ(WithTrailer(c.lines), Lines(Area()->HighestMessage())) << c.commands;
  }
}

TEST_F(MailEditorTest, AnEditedLineGetsAHardEndOnSavingUnlessItIsTheLast) {
  // The FidoNet file shows the line ends: a soft one is written as a blank.
  node.game.config.fidoFormat = true;
  // Both edited lines lose the '\r' they were typed with. Saving gives it back to "second", while
  // "last" stays soft and gets a blank before the '\r' that opens the trailer.
  Write("one\rtwo\rthree\r\r", "E\r3\rlast\rE\r2\rsecond\rS\r");
  EXPECT_EQ("one\rsecond\rlast \r--- Vantrel II\r", dir.Read("message/2.msg").substr(190, 32));
}

// The three commands refuse before asking for a line number, so the script holds no answers for
// them. Saving an empty text is still allowed.
TEST_F(MailEditorTest, EmptyTextRefusals) {
  const std::string shown = Write("\r", "I\rD\rE\rS\r");
  EXPECT_NE(std::string::npos, shown.find("No lines in message. Use Continue instead."));
  EXPECT_NE(std::string::npos, shown.find("No lines in message to delete."));
  EXPECT_NE(std::string::npos, shown.find("No lines in message to edit."));
}

// The 96 text lines and the four of the trailer fill the 100 lines a message can hold.
TEST_F(MailEditorTest, TheTextHoldsAtMost96Lines) {
  std::string text;
  for (int i = 1; i <= 97; ++i) text += "l" + std::to_string(i) + "\r";
  // The 97th line is no longer read as text: it is the first command.
  const std::string shown = Write(text, "C\rI\rS\r");
  EXPECT_NE(std::string::npos, shown.find("96:l96\nMessage line limit has been reached."));
  // The refusal must appear twice, once for Continue and once for Insert. Counting shows that
  // neither command got as far as reading a line.
  EXPECT_EQ(2u, [&] {
    std::size_t count = 0;
    for (auto at = shown.find("You cannot enter any more lines in this message."); at != std::string::npos;
         at = shown.find("You cannot enter any more lines in this message.", at + 1))
      ++count;
    return count;
  }());
  const auto lines = Lines(1);
  ASSERT_EQ(100u, lines.size());
  EXPECT_EQ("l96", lines[95]);
}

TEST_F(MailEditorTest, AWrapOnTheLastLineKeepsEveryCharacter) {
  std::string text;
  for (int i = 1; i <= 95; ++i) text += "l\r";
  text += std::string(65, 'a') + " bbbbbbb";  // 73 characters
  Write(text, "S\r");
  const auto lines = Lines(1);
  ASSERT_EQ(100u, lines.size());
  EXPECT_EQ(std::string(65, 'a') + " bbbbbbb", lines[95]);
}

// The second and third cases already contain "RE:" in some form and stay as they are. The last one
// shows the cut to 72 characters after the prefix is added.
TEST_F(MailEditorTest, ARepliesSubjectGetsReOnce) {
  struct Case {
    std::string subject;
    std::string saved;
  };
  const Case cases[] = {
      {"Hello", "Re: Hello"},
      {"re: Hello", "re: Hello"},
      {"Fwd RE:x", "Fwd RE:x"},
      {std::string(72, 's'), "Re: " + std::string(68, 's')},
  };
  for (const Case& c : cases) {
    const std::string subject = c.subject;
    // With addressee and subject passed in, the script starts at the private question. Here the
    // name is capitalised before it is shown, unlike a typed one.
    const std::string shown =
        node.Try([&](visit::Game& g) { WriteMail(g, "ann lee", subject); }, "N\r\rS\r");
    EXPECT_NE(std::string::npos, shown.find("     To: Ann Lee\nSubject: " + c.saved + "\n")) << shown;
    EXPECT_EQ(c.saved, Read(Area()->HighestMessage()).subject);
  }
}

}  // namespace
}  // namespace comms
