// FidoNet stored messages: the bytes written, the reading rules, and messages written
// and tossed by a real mail tosser.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "comms/message_base.h"
#include "comms/message_base_coding.h"
#include "testing/temp_game_dir.h"

namespace comms {
namespace {

// Stored messages a tosser wrote and tossed, kept beside the team's peer notes.
const std::string kFixtures = VANTREL_SOURCE_DIR "/tests/fixtures/fidonet/";

// The span borrows the string's bytes without copying them, so the string has to outlive it.
// ReadText keeps the file in a named local for that reason.
std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Decodes a text as if it came from a stored message: a header of filler bytes goes in front, and
// both decoders get the whole file. The text decoder therefore has to find its own start at
// kFidoHeaderSize.
MessageRecord ReadText(const std::string& text) {
  MessageRecord m;
  const std::string file = std::string(kFidoHeaderSize, 'h').replace(0, 1, "A") + text;
  DecodeFidoHeader(Bytes(file), m);
  DecodeFidoText(Bytes(file), m);
  return m;
}

class FidoFormatTest : public ::testing::Test {
 protected:
  // Opens the area anew on each call, as node 3, so nothing held by an earlier base can hide what
  // is on disk.
  std::unique_ptr<MessageBase> Open() { return OpenMessageBase(MessageFormat::kFido, area, 3); }
  harness::TempGameDir dir{false};
  // Initialised from dir, so it has to stay declared after it.
  std::string area = dir.File("echo");
};

TEST_F(FidoFormatTest, TheWrittenFileIsAStoredMessageATosserExports) {
  MessageRecord m;
  m.from = "Zed Kor";
  m.to = "All";
  m.subject = "Hi";
  // The explicit length of 20 keeps the zero byte after the 19 characters of the date. Built from
  // the bare literal, the string would stop before it.
  m.date = std::string("05 Mar 94  14:07:09\0", 20);
  m.origNet = 250;
  m.origNode = 1;
  m.attributes = 1;
  m.replyTo = 7;
  // Two kinds of line ends are mixed here. A line with a carriage return keeps it in the file,
  // while one without gets a blank instead, so "soft", "" and "end\r" come out as "soft  end\r"
  // with two blanks.
  for (std::string line : {"Hard\r", "soft", "", "end\r"}) m.lines[static_cast<std::size_t>(m.lineCount++)] = line;
  ASSERT_EQ(2, Open()->WriteMessage(1, m));  // 1.msg is the tosser's

  // Starts from all zeros, so any field not set below is also checked to be zero.
  std::string header(kFidoHeaderSize, '\0');
  header.replace(0, 7, "Zed Kor");
  header.replace(36, 3, "All");
  header.replace(72, 2, "Hi");
  header.replace(144, 19, "05 Mar 94  14:07:09");
  header[164] = 1;                      // timesRead
  header[168] = 1;                      // origNode
  header[172] = static_cast<char>(250); // origNet
  header[184] = 7;                      // replyTo
  // The attributes went in as 1 and are stored as 0x0109, low byte first: 0x0001 + 0x0008 +
  // 0x0100.
  header.replace(186, 2, "\x09\x01");   // private and sent (kept home), local
  // The text ends in one zero byte. It is added as a counted string because the literal "\0" would
  // append nothing.
  EXPECT_EQ(header + "Hard\rsoft  end\r" + std::string(1, '\0'), dir.Read("echo/2.msg"));
  // Listing the directory shows that the pending file used for writing is gone and that no 1.msg
  // was made.
  EXPECT_EQ(std::vector<std::string>{"2.msg"}, [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(area)) names.push_back(e.path().filename());
    return names;
  }());
}

TEST_F(FidoFormatTest, TheHighestNumberIsFoundByName) {
  std::filesystem::create_directories(area);
  // Only 1.msg and 7.msg may count. The higher 8.txt, 12.MSG and 99999.msg fail on the extension,
  // its case and the range, and the other two names are not numbers.
  for (const char* name : {"1.msg", "7.msg", "README.msg", "99999.msg", "12.MSG", "8.txt", "x.msg"})
    dir.Write(std::string("echo/") + name, "");
  auto base = Open();
  EXPECT_EQ(7, base->HighestMessage());
  MessageRecord m;
  base->ReadMessage(7, m);  // shorter than a header
  EXPECT_EQ("DELETED", m.from);
}

TEST_F(FidoFormatTest, AnExistingFileIsNeverReplaced) {
  std::filesystem::create_directories(area);
  dir.Write("echo/5.msg", "theirs");
  MessageRecord m;
  m.from = "us";
  // Number 5 is taken, so the write moves on to the next free one and returns 6. Callers have to
  // use the returned number, not the one they asked for.
  EXPECT_EQ(6, Open()->WriteMessage(5, m));
  EXPECT_EQ("theirs", dir.Read("echo/5.msg"));
  EXPECT_EQ("us", dir.Read("echo/6.msg").substr(0, 2));
}

TEST(FidoTextTest, LinesAreBuiltAsTheyArrive) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // Ten words of 6 characters and twenty of 7 make exactly 60 + 140 = 200, so the paragraph ends
  // in a blank after "word29". The last line has to keep that blank for the joined text to match.
  const std::string para = [] {
    std::string p;
    for (int i = 0; p.size() < 200; ++i) p += "word" + std::to_string(i) + " ";
    return p.substr(0, 200);
  }();
  // In the last two cases the wrap depends on where the blank is. After 50 characters it is too
  // early, so the line is cut inside the word at 50 + 1 + 28 = 79. After 65 it is used as the
  // break and dropped.
  const Case cases[] = {
      {std::string("a\r\nb\r", 5) + '\0' + "ignored", {"a", "b", ""}},
      {"x\x8dy", {"xy"}},  // a soft carriage return
      {"", {""}},
      {std::string(100, 'z'), {std::string(79, 'z'), std::string(21, 'z')}},
      {std::string(50, 'a') + " " + std::string(40, 'b'), {std::string(50, 'a') + " " + std::string(28, 'b'), std::string(12, 'b')}},
      {std::string(65, 'a') + " " + std::string(20, 'b'), {std::string(65, 'a'), std::string(20, 'b')}},
  };
  for (const Case& c : cases) {
    const MessageRecord m = ReadText(c.text);
    ASSERT_EQ(static_cast<int>(c.lines.size()), m.lineCount) << c.text;
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(c.lines[i], m.lines[i]) << c.text;
  }
  // A 200-character paragraph: every line at most 79, broken at blanks past column 60.
  const MessageRecord m = ReadText(para);
  std::string joined;
  for (int i = 0; i < m.lineCount; ++i) {
    const std::string& line = m.lines[static_cast<std::size_t>(i)];
    EXPECT_LE(line.size(), 79u);
    // The last line holds whatever is left and may be shorter than 60.
    if (i + 1 < m.lineCount) {
      EXPECT_GE(line.size(), 60u);
    }
    // Each wrap swallowed one blank, so one goes back between lines. A lost or doubled character
    // would make the result differ from para.
    joined += (i ? " " : "") + line;
  }
  EXPECT_EQ(para, joined);
}

TEST(FidoTextTest, TooManyLinesEndWithAnErrorLine) {
  std::string text;
  for (int i = 0; i < 150; ++i) text += "l" + std::to_string(i) + "\r";
  // Of the 150 lines, l0 to l97 stay at their own index. The last two of the 100 places go to an
  // empty line and the error text.
  const MessageRecord m = ReadText(text);
  EXPECT_EQ(100, m.lineCount);
  EXPECT_EQ("l97", m.lines[97]);
  EXPECT_EQ("", m.lines[98]);
  EXPECT_EQ("<Error: Too many lines in message>", m.lines[99]);
}

class FidoFixtureTest : public ::testing::Test {
 protected:
  // Skipping in SetUp keeps the test body from running, so a checkout without the fixtures reports
  // skipped tests, not failures.
  void SetUp() override {
    if (!std::filesystem::is_directory(kFixtures)) GTEST_SKIP() << "no fixtures at " << kFixtures;
  }
};

TEST_F(FidoFixtureTest, MessagesWrittenForTheTosserRead) {
  auto base = OpenMessageBase(MessageFormat::kFido, kFixtures + "written", 1);
  EXPECT_EQ(4, base->HighestMessage());
  MessageRecord m;
  base->ReadMessage(2, m);
  EXPECT_EQ("Alice Sysop", m.from);
  EXPECT_EQ("All", m.to);
  EXPECT_EQ("First post from the probe", m.subject);
  EXPECT_EQ("22 Dec 26  12:00:36", m.date);
  EXPECT_EQ(0x0100, m.attributes);
  ASSERT_EQ(9, m.lineCount);
  EXPECT_EQ("\x01" "MSGID: 2:250/1 ecc873ee", m.lines[0]);
  EXPECT_EQ("Hello echo!", m.lines[2]);
  EXPECT_EQ("", m.lines[4]);
  EXPECT_EQ(" * Origin: Interop probe BBS, loopback only (2:250/1)", m.lines[7]);
  base->ReadMessage(4, m);
  // Bytes above 0x7F have to come through unchanged, with no conversion to another character set.
  EXPECT_EQ("CP437 bytes: \x84\x94\x81 \x8e\x99\x9a and box drawing \xc9\xcd\xbb", m.lines[3]);
  EXPECT_EQ("Trailing spaces kept?   ", m.lines[8]);  // the long line took lines 4 to 7
}

TEST_F(FidoFixtureTest, MessagesTossedInRead) {
  auto base = OpenMessageBase(MessageFormat::kFido, kFixtures + "tossed", 1);
  EXPECT_EQ(7, base->HighestMessage());
  MessageRecord m;
  base->ReadMessageHeader(1, m);  // the tosser's high-water mark
  EXPECT_EQ("CrashMail II", m.from);
  // Masked, so other attribute bits the tosser set do not matter here.
  EXPECT_EQ(kPrivateMessage, m.attributes & kPrivateMessage);
  base->ReadMessage(5, m);  // garbage after each name's zero byte
  EXPECT_EQ("Remote Rita", m.from);
  EXPECT_EQ("Hello from the link", m.subject);
  EXPECT_EQ("SEEN-BY: 250/1 2", m.lines[7]);
  EXPECT_EQ("\x01PATH: 250/2 1", m.lines[8]);
  base->ReadMessage(7, m);  // CR LF line ends
  EXPECT_EQ("CRLF line ends, no MSGID", m.subject);
  EXPECT_EQ("This tosser ended every line with CR LF.", m.lines[0]);
  EXPECT_EQ(" * Origin: Somewhere behind the link (2:250/3)", m.lines[3]);
  EXPECT_EQ("SEEN-BY: 250/1 2 3", m.lines[4]);
}

}  // namespace
}  // namespace comms
