// The game's own NEWVTL.IDX / NEWVTL.BDY bytes.
#include <gtest/gtest.h>

#include <string>

#include "comms/message_base.h"
#include "comms/message_base_coding.h"
#include "doorkit/program_end.h"
#include "testing/temp_game_dir.h"

namespace comms {
namespace {

// A message with fixed header fields. Lines are taken as given, so a test decides for each one
// whether it carries its own carriage return.
MessageRecord WithLines(std::initializer_list<std::string> lines) {
  MessageRecord m;
  m.from = "Ann";
  m.to = "Bo";
  m.subject = "Hi";
  m.date = std::string("05 Mar 94  14:07:09\0", 20);
  for (const std::string& line : lines) m.lines[static_cast<std::size_t>(m.lineCount++)] = line;
  return m;
}

class OwnFormatTest : public ::testing::Test {
 protected:
  std::unique_ptr<MessageBase> Open() { return OpenMessageBase(MessageFormat::kOwn, dir.File("m"), 1); }
  std::string Index() const { return dir.Read("m/NEWVTL.IDX"); }
  std::string Body() const { return dir.Read("m/NEWVTL.BDY"); }
  // bodyOffset and bodyLength of index record n.
  std::pair<std::uint32_t, std::uint16_t> Place(int n) const {
    // Reads the index from disk on each call, so the result is what was stored, not what an open
    // base believes.
    const std::string idx = Index();
    const auto at = [&](std::size_t i) {
      // Through an unsigned byte, since a plain char of 0x80 or more could turn negative and spoil
      // the bytes combined above it.
      return static_cast<std::uint8_t>(idx[static_cast<std::size_t>(n) * kIndexRecordSize + i]);
    };
    return {static_cast<std::uint32_t>(at(189) | at(190) << 8 | at(191) << 16 | at(192) << 24),
            static_cast<std::uint16_t>(at(193) | at(194) << 8)};
  }

  harness::TempGameDir dir{false};
};

TEST_F(OwnFormatTest, TheFirstMessageFollowsAZeroRecordAndItsTextStartsTheBody) {
  auto base = Open();
  // Opening alone creates both files: an index with no records and a body of one zero block.
  EXPECT_EQ("", Index());
  EXPECT_EQ(std::string(1024, '\0'), Body());
  MessageRecord m = WithLines({"Hello\r", "soft", "\r"});
  m.attributes = 1;
  m.replyTo = 0x0203;
  m.nextReply = 0x0405;
  ASSERT_EQ(1, base->WriteMessage(1, m));

  std::string record(kIndexRecordSize, '\0');
  // The length byte stands apart from the text because A, B and 0 are hex digits: "\x03Ann" would
  // be read as \x3A followed by "nn".
  record.replace(0, 4, "\x03" "Ann");
  record.replace(36, 3, "\x02" "Bo");
  record.replace(72, 3, "\x02" "Hi");
  record.replace(145, 20, "\x13" "05 Mar 94  14:07:09");
  record.replace(177, 2, "\x03\x02");  // replyTo
  record[179] = 1;                     // attributes
  record.replace(181, 2, "\x05\x04");  // nextReply
  // "Hello\r" is 6 bytes, "soft" gains a carriage return and is 5, and "\r" is 1. The offset
  // before it stays zero because this text starts the body.
  record[193] = 12;                    // bodyLength
  EXPECT_EQ(std::string(kIndexRecordSize, '\0') + record, Index());
  EXPECT_EQ("Hello\rsoft\r\r" + std::string(1024 - 12, '\0'), Body());
}

TEST_F(OwnFormatTest, TextsArePackedAndABoundaryStartsANewBlock) {
  auto base = Open();
  base->WriteMessage(1, WithLines({"abc\r"}));
  base->WriteMessage(2, WithLines({"de"}));
  // "abc\r" takes bytes 0 to 3, so "de\r" starts at 4 and is 3 bytes long.
  EXPECT_EQ((std::pair<std::uint32_t, std::uint16_t>{4, 3}), Place(2));
  // 1017 more bytes fill the first block exactly.
  MessageRecord full;
  full.from = "x";
  // Each line gains a carriage return: 11 * 85 + 82 = 1017, and with the 7 bytes already there the
  // block holds exactly 1024.
  for (int i = 0; i < 11; ++i) full.lines[static_cast<std::size_t>(full.lineCount++)] = std::string(84, 'a');
  full.lines[static_cast<std::size_t>(full.lineCount++)] = std::string(81, 'b');
  ASSERT_EQ(1017u, EncodeOwnText(full).size());
  base->WriteMessage(3, full);
  EXPECT_EQ(1024u, Body().size());
  // The block's last byte is now a carriage return, not a zero, so there is no padding to continue
  // in and "next\r" goes to offset 1024.
  base->WriteMessage(4, WithLines({"next"}));
  EXPECT_EQ((std::pair<std::uint32_t, std::uint16_t>{1024, 5}), Place(4));
  EXPECT_EQ(2048u, Body().size());

  MessageRecord m;
  base->ReadMessage(3, m);
  EXPECT_EQ(12, m.lineCount);
  EXPECT_EQ(std::string(81, 'b'), m.lines[11]);
  base->ReadMessage(4, m);
  ASSERT_EQ(1, m.lineCount);
  EXPECT_EQ("next", m.lines[0]);
}

TEST_F(OwnFormatTest, ALongTextCrossesBlocks) {
  auto base = Open();
  base->WriteMessage(1, WithLines({"x"}));
  MessageRecord big;
  big.from = "y";
  for (int i = 0; i < 100; ++i) big.lines[static_cast<std::size_t>(big.lineCount++)] = std::string(85, static_cast<char>('0' + i % 10));
  base->WriteMessage(2, big);
  EXPECT_EQ(9216u, Body().size());  // 2 + 8600 bytes, rounded up to blocks
  MessageRecord m;
  base->ReadMessage(2, m);
  ASSERT_EQ(100, m.lineCount);
  EXPECT_EQ(std::string(85, '9'), m.lines[99]);
}

TEST_F(OwnFormatTest, WritingBeyondTheEndLeavesGapsThatReadAsDeleted) {
  auto base = Open();
  base->WriteMessage(4, WithLines({"four"}));
  // Records 0 to 4. Records 1 to 3 are filled with zeros and have to read as deleted, not as
  // messages with empty names.
  EXPECT_EQ(5u * kIndexRecordSize, Index().size());
  EXPECT_EQ(4, base->HighestMessage());
  MessageRecord m;
  base->ReadMessage(2, m);
  EXPECT_EQ("DELETED", m.from);
  EXPECT_EQ(0, m.lineCount);
  base->ReadMessage(4, m);
  EXPECT_EQ("four", m.lines[0]);
}

TEST_F(OwnFormatTest, BrokenFiles) {
  Open()->WriteMessage(1, WithLines({"one"}));
  // A record another node has only half written does not count yet.
  dir.Write("m/NEWVTL.IDX", Index() + std::string(100, 'z'));
  // 2 * 195 + 100 = 490 bytes hold two whole records, and record 0 is no message, so the highest
  // number is 1.
  EXPECT_EQ(1, Open()->HighestMessage());

  // A length byte beyond its field is cut to the field.
  std::string idx = Index().substr(0, 2 * kIndexRecordSize);
  // The first byte of record 1 is the length of the sender's name, whose field holds 35
  // characters.
  idx[kIndexRecordSize] = static_cast<char>(200);
  dir.Write("m/NEWVTL.IDX", idx);
  MessageRecord m;
  Open()->ReadMessageHeader(1, m);
  EXPECT_EQ(35u, m.from.size());

  // A text beyond the end of the body file.
  dir.Write("m/NEWVTL.BDY", "one");
  // The index still says 4 bytes for "one\r" while the body now has 3. The exception is caught by
  // hand because the test also checks which file it names.
  try {
    Open()->ReadMessage(1, m);
    FAIL() << "no error";
  } catch (const doorkit::FatalFileError& e) {
    EXPECT_EQ(dir.File("m/NEWVTL.BDY"), e.file());
  }
}

TEST_F(OwnFormatTest, AShortBodyFileIsContinuedAndPadded) {
  // Creates the directory and the empty index, so that just the body file is replaced below.
  Open();
  dir.Write("m/NEWVTL.BDY", std::string("old\r") + std::string(10, '\0'));
  Open()->WriteMessage(1, WithLines({"new"}));
  // The new text follows the last non-zero byte, at offset 4, not the old end of file at 14. The
  // write then pads the file to a whole block: 8 + 1016 = 1024.
  EXPECT_EQ(std::string("old\rnew\r") + std::string(1016, '\0'), Body());
}

TEST(OwnTextTest, SplitAtCarriageReturns) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // An empty text has no lines, and a last line without a carriage return still counts. A line
  // feed is dropped when it is all there is between two carriage returns, but stays in front of
  // other text.
  const Case cases[] = {
      {"", {}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\rb", {"a", "b"}},  // a lone line feed is dropped
      {"a\r\nb\r", {"a", "\nb"}},
      {"\r\r", {"", ""}},
      {std::string(90, 'x') + "\r", {std::string(85, 'x')}},
  };
  for (const Case& c : cases) {
    MessageRecord m;
    DecodeOwnText(c.text, m);
    ASSERT_EQ(static_cast<int>(c.lines.size()), m.lineCount) << c.text;
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(c.lines[i], m.lines[i]) << c.text;
  }
  MessageRecord m;
  std::string many;
  for (int i = 0; i < 120; ++i) many += std::to_string(i) + "\r";
  DecodeOwnText(many, m);
  // Lines past the hundredth are dropped without an error line, unlike in the FidoNet format.
  EXPECT_EQ(100, m.lineCount);
  EXPECT_EQ("99", m.lines[99]);
}

}  // namespace
}  // namespace comms
