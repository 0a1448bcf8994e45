// The contract both storage formats keep, run against each of them.
#include "comms/message_base.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "store/record_blocks.h"
#include "testing/temp_game_dir.h"

namespace comms {
namespace {

// What the shared tests have to know about a format. Anything else they expect is the same for
// both.
struct Format {
  MessageFormat format;
  int firstNumber;          // FidoNet leaves 1.msg to the tosser
  std::size_t subjectKept;  // FidoNet keeps a terminating zero in the field
};

// Each test runs once per format, in a temporary directory of its own, so both start from an area
// that does not exist yet.
class MessageBaseContract : public ::testing::TestWithParam<Format> {
 protected:
  std::unique_ptr<MessageBase> Open() { return OpenMessageBase(GetParam().format, area, 1); }

  // A private message whose sender and lines the test chooses. The date carries its terminating
  // zero as a twentieth character, which must not come back when read.
  static MessageRecord Sample(const std::string& from, std::initializer_list<std::string> lines) {
    MessageRecord m;
    m.from = from;
    m.to = "Bob Smith";
    m.subject = "Trade routes";
    m.date = std::string("05 Mar 94  14:07:09\0", 20);
    m.attributes = kPrivateMessage;
    for (const std::string& line : lines) m.lines[static_cast<std::size_t>(m.lineCount++)] = line;
    return m;
  }

  // The text lines read back: the carriage returns are gone; FidoNet may add one empty
  // line after the last hard line end.
  static void ExpectLines(const MessageRecord& m, std::initializer_list<std::string> lines) {
    int i = 0;
    for (const std::string& line : lines) EXPECT_EQ(line, m.lines[static_cast<std::size_t>(i++)]);
    // A failure here leaves just this helper, and the calling test goes on.
    ASSERT_GE(m.lineCount, i);
    // Extra lines are accepted as long as they are empty, so stray text after the message still
    // fails.
    for (; i < m.lineCount; ++i) EXPECT_EQ("", m.lines[static_cast<std::size_t>(i)]);
  }

  harness::TempGameDir dir{false};
  std::string area = dir.File("msg/area");
};

TEST_P(MessageBaseContract, AnEmptyAreaIsCreatedAndEveryNumberReadsAsDeleted) {
  auto base = Open();
  EXPECT_TRUE(std::filesystem::is_directory(area));
  EXPECT_EQ(0, base->HighestMessage());
  for (int n : {0, 1, 2, 500, -1}) {
    // Filled beforehand, so a read that left the record untouched would show the old sender, line
    // and attributes.
    MessageRecord m = Sample("x", {"left over"});
    base->ReadMessage(n, m);
    EXPECT_EQ("DELETED", m.from) << n;
    EXPECT_EQ(0, m.lineCount) << n;
    EXPECT_EQ(0, m.attributes) << n;
  }
}

TEST_P(MessageBaseContract, AMessageReadsBackWhole) {
  MessageRecord written = Sample("Zed Kor", {"First line\r", "\r", "Last line\r"});
  written.destNode = 1;
  written.origNode = 2;
  written.cost = 3;
  written.origNet = 4;
  written.destNet = 5;
  // The base is a temporary that is gone after this statement, so the checks below depend on what
  // reached the disk.
  const int n = Open()->WriteMessage(GetParam().firstNumber, written);
  ASSERT_EQ(GetParam().firstNumber, n);

  auto base = Open();  // as another node would see it
  EXPECT_EQ(n, base->HighestMessage());
  MessageRecord m;
  base->ReadMessage(n, m);
  EXPECT_EQ("Zed Kor", m.from);
  EXPECT_EQ("Bob Smith", m.to);
  EXPECT_EQ("Trade routes", m.subject);
  EXPECT_EQ("05 Mar 94  14:07:09", m.date);
  // Masked because a format may add attribute bits when saving, as FidoNet does with sent and
  // local.
  EXPECT_EQ(kPrivateMessage, m.attributes & kPrivateMessage);
  EXPECT_EQ(1, m.destNode);
  EXPECT_EQ(2, m.origNode);
  EXPECT_EQ(3, m.cost);
  EXPECT_EQ(4, m.origNet);
  EXPECT_EQ(5, m.destNet);
  ExpectLines(m, {"First line", "", "Last line"});

  MessageRecord header;
  base->ReadMessageHeader(n, header);
  EXPECT_EQ("Zed Kor", header.from);
  EXPECT_EQ("Trade routes", header.subject);
  // Reading the header alone leaves the text out, so there are no lines.
  EXPECT_EQ(0, header.lineCount);
}

TEST_P(MessageBaseContract, MessagesFollowOneAnother) {
  auto base = Open();
  for (const char* from : {"One", "Two", "Three"}) {
    // In an empty area this asks for number 1, which FidoNet turns into 2. The check therefore
    // compares with the returned number.
    const int n = base->WriteMessage(base->HighestMessage() + 1,
                                     Sample(from, {std::string(from) + " says hi\r"}));
    EXPECT_EQ(n, base->HighestMessage());
  }
  const int first = GetParam().firstNumber;
  EXPECT_EQ(first + 2, base->HighestMessage());
  MessageRecord m;
  base->ReadMessage(first + 1, m);
  EXPECT_EQ("Two", m.from);
  ExpectLines(m, {"Two says hi"});
  base->ReadMessage(first + 3, m);
  EXPECT_EQ("DELETED", m.from);
}

TEST_P(MessageBaseContract, LongFieldsAreCutToTheirWidths) {
  MessageRecord written = Sample(std::string(40, 'f'), {"x\r"});
  written.to = std::string(40, 't');
  written.subject = std::string(90, 's');
  auto base = Open();
  const int n = base->WriteMessage(GetParam().firstNumber, written);
  MessageRecord m;
  base->ReadMessageHeader(n, m);
  EXPECT_EQ(std::string(35, 'f'), m.from);
  EXPECT_EQ(std::string(35, 't'), m.to);
  // The 90 characters come back as 72 or 71, depending on the format, while both formats keep 35
  // characters of the names.
  EXPECT_EQ(std::string(GetParam().subjectKept, 's'), m.subject);
}

// More messages than one block read holds, with gaps: the pass sees, number by number,
// what ReadMessageHeader sees, past the highest message too.
TEST_P(MessageBaseContract, HeaderPassSeesWhatSingleReadsSee) {
  auto base = Open();
  const int last = static_cast<int>(store::kBlockBytes / 195) + 20;  // 195: an index record
  // Leaves out 7, 57, 107 and so on. In the game's own format such a gap is a zero record, in
  // FidoNet a missing file, and both have to read as deleted.
  for (int n = GetParam().firstNumber; n <= last; ++n)
    if (n % 50 != 7) base->WriteMessage(n, Sample("From " + std::to_string(n), {"x\r"}));
  std::vector<std::string> single;
  // Starts at 3 and runs ten past the last message, so the pass is also tested with a start inside
  // the area and an end beyond it.
  for (int n = 3; n <= last + 10; ++n) {
    MessageRecord m;
    base->ReadMessageHeader(n, m);
    single.push_back(std::to_string(n) + " " + m.from + " " + m.to + " " + m.subject);
  }
  std::vector<std::string> pass;
  base->ForEachMessageHeader(3, last + 10, [&pass](int n, const MessageRecord& m) {
    pass.push_back(std::to_string(n) + " " + m.from + " " + m.to + " " + m.subject);
  });
  EXPECT_EQ(single, pass);
  // The pass began at 3, so index 54 is message 57. Finding the prefix at position 0 means the
  // entry starts with it, which shows that the gap was really visited.
  EXPECT_EQ(0u, pass[54].rfind("57 DELETED", 0)) << pass[54];  // a gap
}

TEST_P(MessageBaseContract, AMessageOfAHundredLinesKeepsItsTypedLines) {
  // 96 typed lines and the four trailer lines the editor adds.
  MessageRecord m = Sample("Ann", {});
  for (int i = 0; i < 96; ++i) m.lines[static_cast<std::size_t>(i)] = "line " + std::to_string(i) + "\r";
  // The count starts at 0 and serves as a running index, so the four lines land at 96 to 99. It is
  // set to the real total afterwards.
  for (const char* line : {"\r", "--- Vantrel II\r", "\r", " * Origin: Here (2:250/1)\r"})
    m.lines[static_cast<std::size_t>(96 + (m.lineCount++ % 4))] = line;
  m.lineCount = 100;
  auto base = Open();
  const int n = base->AddMessage(m);
  MessageRecord back;
  base->ReadMessage(n, back);
  ASSERT_GE(back.lineCount, 96);
  for (int i = 0; i < 96; ++i) EXPECT_EQ("line " + std::to_string(i), back.lines[static_cast<std::size_t>(i)]);
  // The message fills the record completely. An extra empty line after the last hard line end must
  // not push it over the limit and replace text with the error line.
  for (int i = 96; i < back.lineCount; ++i)
    EXPECT_NE("<Error: Too many lines in message>", back.lines[static_cast<std::size_t>(i)]);
}

TEST_P(MessageBaseContract, NodesSavingAtOnceLoseNoMessage) {
  Open();  // the area exists before the nodes start
  constexpr int kNodes = 3;
  constexpr int kEach = 12;
  std::vector<pid_t> children;
  for (int node = 1; node <= kNodes; ++node) {
    // Separate processes, since the protection between nodes has to work across processes, not
    // just between objects in one.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failed = 0;
      // Opened after the fork, so the children share no file handle or position.
      auto base = OpenMessageBase(GetParam().format, area, node);
      for (int i = 0; i < kEach; ++i)
        if (base->AddMessage(Sample("node " + std::to_string(node), {"text " + std::to_string(i) + "\r"})) == 0)
          ++failed;
      ::_exit(failed);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto base = Open();
  // Each pair of sender and text is unique, so a lost or overwritten message makes the set smaller
  // than 3 * 12 = 36.
  std::set<std::string> saved;
  for (int n = GetParam().firstNumber; n <= base->HighestMessage(); ++n) {
    MessageRecord m;
    base->ReadMessage(n, m);
    saved.insert(m.from + "/" + m.lines[0]);
  }
  EXPECT_EQ(std::size_t{kNodes * kEach}, saved.size());
  // Together with the 36 distinct messages this rules out gaps and duplicates: the numbers run
  // from 1 to 36, or from 2 to 37 for FidoNet.
  EXPECT_EQ(GetParam().firstNumber + kNodes * kEach - 1, base->HighestMessage());
}

INSTANTIATE_TEST_SUITE_P(BothFormats, MessageBaseContract,
                         ::testing::Values(Format{MessageFormat::kOwn, 1, 72},
                                           Format{MessageFormat::kFido, 2, 71}),
                         [](const auto& p) {
                           // Gives the two runs readable names in place of the index the framework
                           // would use.
                           return p.param.format == MessageFormat::kOwn ? "Own" : "Fido";
                         });

}  // namespace
}  // namespace comms
