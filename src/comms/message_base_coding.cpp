/*
 * Turns a MessageRecord into the bytes of either message format and back. The own format splits a
 * message: the index record holds the header and a BodyPlace, which DecodeIndexRecord returns so
 * that the caller can fetch the text for DecodeOwnText. The FidoNet format keeps header and text
 * in one buffer, where DecodeFidoHeader goes first and its result tells whether there is a text to
 * decode. Nothing is kept between calls; the decoders fill the caller's record and leave lines
 * from lineCount on as they were, so stop at lineCount.
 */
#include "comms/message_base_coding.h"

#include <algorithm>

#include "store/coding.h"

namespace comms {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
// A carriage return with its high bit set: 13 + 128.
constexpr char kSoftCr = static_cast<char>(141);
constexpr std::size_t kFidoLineLength = 79;
// A wrap only breaks at a blank beyond this column; otherwise the word is cut.
constexpr std::size_t kWrapColumn = 60;

// Own format index fields: offset and capacity of each length-prefixed string.
constexpr std::size_t kFromAt = 0, kToAt = 36, kSubjectAt = 72, kDateAt = 145;
// Capacities leave out the length byte: the sender takes 1 + 35 bytes, so the recipient starts at
// 36, and the subject takes 1 + 72, so the date starts at 145.
constexpr std::size_t kNameWidth = 35, kSubjectWidth = 72, kDateWidth = 19;
// Bytes 165-166 and 183-188 belong to no field and are written as zero.
constexpr std::size_t kDestNodeAt = 167, kOrigNodeAt = 169, kCostAt = 171, kOrigNetAt = 173,
                      kDestNetAt = 175, kReplyToAt = 177, kAttributesAt = 179,
                      kNextReplyAt = 181, kBodyOffsetAt = 189, kBodyLengthAt = 193;
static_assert(kBodyLengthAt + 2 == kIndexRecordSize);

// FidoNet header: zero-padded strings of fixed width, then 13 words.
constexpr std::size_t kFidoFromWidth = 36, kFidoSubjectWidth = 72, kFidoDateWidth = 20;
static_assert(36 + 36 + 72 + 20 + 13 * 2 == kFidoHeaderSize);

// Writes just the length and the characters; the rest of the field keeps what was there, so the
// caller clears the record first. "Bob" at 36 sets byte 36 to 3 and bytes 37 to 39 to the letters.
void PutPascal(std::span<std::uint8_t> out, std::size_t at, std::string_view text,
               std::size_t width) {
  const std::size_t n = std::min(text.size(), width);
  out[at] = static_cast<std::uint8_t>(n);
  std::copy_n(text.begin(), n, out.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// A length byte beyond the field's capacity is cut to the field.
std::string GetPascal(std::span<const std::uint8_t> in, std::size_t at, std::size_t width) {
  // A length byte of 200 in a name field yields 35 characters and never reaches into the next
  // field.
  const std::size_t n = std::min<std::size_t>(in[at], width);
  return std::string(in.begin() + static_cast<std::ptrdiff_t>(at + 1),
                     in.begin() + static_cast<std::ptrdiff_t>(at + 1 + n));
}

void PutWord(std::span<std::uint8_t> out, std::size_t at, std::uint16_t value) {
  store::EncodeFixed16(out.data() + at, value);
}
std::uint16_t GetWord(std::span<const std::uint8_t> in, std::size_t at) {
  return store::DecodeFixed16(in.data() + at);
}

// A zero-terminated string inside a field of `width` bytes (or the full width).
std::string GetZeroString(std::span<const std::uint8_t> in, std::size_t at, std::size_t width) {
  const auto begin = in.begin() + static_cast<std::ptrdiff_t>(at);
  const auto end = std::find(begin, begin + static_cast<std::ptrdiff_t>(width), 0);
  return std::string(begin, end);
}

// Appends exactly `width` bytes, since later fields are found by fixed offsets. A maxLength below
// the width guarantees a closing zero: 35 of 36 for names.
void PutZeroString(std::vector<std::uint8_t>& out, std::string_view text, std::size_t width,
                   std::size_t maxLength) {
  std::string field(text.substr(0, std::min(text.size(), maxLength)));
  field.resize(width, '\0');
  out.insert(out.end(), field.begin(), field.end());
}

// Low byte first: 0x0108 becomes 08 01.
void AppendWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Strips several returns too, so that "text", "text\r" and "text\r\r" are all stored alike once
// one is added back.
std::string WithoutFinalCr(std::string_view line) {
  while (!line.empty() && line.back() == kCr) line.remove_suffix(1);
  return std::string(line);
}

}  // namespace

void EncodeIndexRecord(const MessageRecord& header, BodyPlace body,
                       std::span<std::uint8_t, kIndexRecordSize> out) {
  // The strings don't fill their fields, so without this old bytes of the caller's buffer would
  // reach the file.
  std::fill(out.begin(), out.end(), 0);
  PutPascal(out, kFromAt, header.from, kNameWidth);
  PutPascal(out, kToAt, header.to, kNameWidth);
  PutPascal(out, kSubjectAt, header.subject, kSubjectWidth);
  // The date's closing character 0 is its 20th and is cut off here; it reads back with 19
  // characters.
  PutPascal(out, kDateAt, header.date, kDateWidth);
  PutWord(out, kDestNodeAt, header.destNode);
  PutWord(out, kOrigNodeAt, header.origNode);
  PutWord(out, kCostAt, header.cost);
  PutWord(out, kOrigNetAt, header.origNet);
  PutWord(out, kDestNetAt, header.destNet);
  PutWord(out, kReplyToAt, header.replyTo);
  PutWord(out, kAttributesAt, header.attributes);
  PutWord(out, kNextReplyAt, header.nextReply);
  // Low byte first, whatever the machine's own order: offset 1024 is stored as 00 04 00 00.
  for (int i = 0; i < 4; ++i)
    out[kBodyOffsetAt + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(body.offset >> (8 * i));
  PutWord(out, kBodyLengthAt, body.length);
}

BodyPlace DecodeIndexRecord(std::span<const std::uint8_t, kIndexRecordSize> in,
                            MessageRecord& out) {
  out.from = GetPascal(in, kFromAt, kNameWidth);
  out.to = GetPascal(in, kToAt, kNameWidth);
  out.subject = GetPascal(in, kSubjectAt, kSubjectWidth);
  out.date = GetPascal(in, kDateAt, kDateWidth);
  out.destNode = GetWord(in, kDestNodeAt);
  out.origNode = GetWord(in, kOrigNodeAt);
  out.cost = GetWord(in, kCostAt);
  out.origNet = GetWord(in, kOrigNetAt);
  out.destNet = GetWord(in, kDestNetAt);
  out.replyTo = GetWord(in, kReplyToAt);
  out.attributes = GetWord(in, kAttributesAt);
  out.nextReply = GetWord(in, kNextReplyAt);
  out.lineCount = 0;
  BodyPlace body;
  for (int i = 0; i < 4; ++i)
    body.offset |= static_cast<std::uint32_t>(in[kBodyOffsetAt + static_cast<std::size_t>(i)])
                   << (8 * i);
  body.length = GetWord(in, kBodyLengthAt);
  // An all-zero record gives empty names and length 0. Setting the sender is enough for IsDeleted;
  // the recipient stays empty.
  if (out.from.empty() && out.to.empty() && body.length == 0) out.from = kDeletedName;
  return body;
}

std::string EncodeOwnText(const MessageRecord& message) {
  std::string text;
  // The count comes from the caller; the clamp keeps the index inside the array.
  const int count = std::clamp(message.lineCount, 0, kMessageLines);
  for (int i = 0; i < count; ++i) {
    text += WithoutFinalCr(message.lines[static_cast<std::size_t>(i)]);
    text += kCr;
  }
  return text;
}

// The returns are separators here and are not kept in the lines, so the difference between hard
// and soft line ends is lost in this format.
void DecodeOwnText(std::string_view text, MessageRecord& out) {
  out.lineCount = 0;
  auto keep = [&](std::string_view line) {
    // An empty line is kept and counts towards the limit: "a\r\rb" gives three lines. Once 100 are
    // stored the rest is ignored.
    if (line == "\n" || out.lineCount == kMessageLines) return;
    out.lines[static_cast<std::size_t>(out.lineCount++)] =
        std::string(line.substr(0, std::min(line.size(), kMessageLineLength)));
  };
  std::size_t start = 0;
  for (std::size_t cr = text.find(kCr); cr != std::string_view::npos; cr = text.find(kCr, start)) {
    keep(text.substr(start, cr - start));
    start = cr + 1;
  }
  // Text after the last return is still a line, while a final return adds no empty one.
  if (start < text.size()) keep(text.substr(start));
}

std::vector<std::uint8_t> EncodeFidoMessage(const MessageRecord& message,
                                            std::uint16_t attributes) {
  std::vector<std::uint8_t> out;
  // Room for full lines to avoid regrowth, not a limit: a longer line just makes the vector grow.
  out.reserve(kFidoHeaderSize + 100 * (kMessageLineLength + 1) + 1);
  // Names and subject always keep a terminating zero: tossers cut a full field.
  PutZeroString(out, message.from, kFidoFromWidth, kFidoFromWidth - 1);
  PutZeroString(out, message.to, kFidoFromWidth, kFidoFromWidth - 1);
  PutZeroString(out, message.subject, kFidoSubjectWidth, kFidoSubjectWidth - 1);
  // Unlike the names, the date may fill its field, because its 20th character is already the zero.
  PutZeroString(out, message.date, kFidoDateWidth, kFidoDateWidth);
  AppendWord(out, 1);  // timesRead
  // These words land at offsets 166 to 174; with the eight zeros after them replyTo falls at 184,
  // where DecodeFidoHeader reads it. Changing this order means changing the offsets there.
  for (std::uint16_t word : {message.destNode, message.origNode, message.cost, message.origNet,
                             message.destNet})
    AppendWord(out, word);
  out.insert(out.end(), 8, 0);  // zones and points
  AppendWord(out, message.replyTo);
  AppendWord(out, attributes);
  AppendWord(out, message.nextReply);
  const int count = std::clamp(message.lineCount, 0, kMessageLines);
  // "Hello" followed by "there\r" is stored as "Hello there\r", so a reader can wrap the paragraph
  // anew.
  for (int i = 0; i < count; ++i) {
    const std::string& line = message.lines[static_cast<std::size_t>(i)];
    // A zero byte would end the text early in every reader.
    for (char c : line)
      if (c != '\0') out.push_back(static_cast<std::uint8_t>(c));
    // A soft line end flows into the next line.
    if (line.empty() || line.back() != kCr) out.push_back(' ');
  }
  out.push_back(0);
  return out;
}

bool DecodeFidoHeader(std::span<const std::uint8_t> file, MessageRecord& out) {
  // The reads below use fixed offsets up to byte 189, so a shorter file must be turned away before
  // them.
  if (file.size() < kFidoHeaderSize) {
    out = DeletedMessage();
    return false;
  }
  out.from = GetZeroString(file, 0, kFidoFromWidth);
  out.to = GetZeroString(file, 36, kFidoFromWidth);
  out.subject = GetZeroString(file, 72, kFidoSubjectWidth);
  out.date = GetZeroString(file, 144, kFidoDateWidth);
  out.destNode = GetWord(file, 166);
  out.origNode = GetWord(file, 168);
  out.cost = GetWord(file, 170);
  out.origNet = GetWord(file, 172);
  out.destNet = GetWord(file, 174);
  out.replyTo = GetWord(file, 184);
  out.attributes = GetWord(file, 186);
  out.nextReply = GetWord(file, 188);
  out.lineCount = 0;
  return true;
}

bool IsControlText(std::string_view line) {
  std::string upper(line);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // SEEN-BY lines begin the line; a typed one is sent with a blank in front and shown.
  if (upper.starts_with("SEEN-BY") || upper.starts_with("SEEN_BY")) return true;
  // The mark may start in columns 0 to 3: "my path" matches at 3, "the path" at 4 does not. A mark
  // that is absent gives npos, which is far above 4.
  for (const char* mark : {"\x01", " * ORIGIN", "PATH", "AREA", "---"})
    if (upper.find(mark) < 4) return true;
  return false;
}

// Collects lines first and copies them to `out` at the end, because control lines can be dropped
// only once the total is known. An empty text still gives one empty line.
void DecodeFidoText(std::span<const std::uint8_t> file, MessageRecord& out) {
  out.lineCount = 0;
  if (file.size() < kFidoHeaderSize) return;
  const auto text = file.subspan(kFidoHeaderSize);
  const auto end = std::find(text.begin(), text.end(), 0);
  // Lines beyond what a message can show are not even built.
  constexpr std::size_t kBuildLimit = 4 * kMessageLines;
  std::vector<std::string> lines(1);
  auto startLine = [&](std::string carried) {
    if (lines.size() == kBuildLimit) return false;
    lines.push_back(std::move(carried));
    return true;
  };
  for (auto it = text.begin(); it != end; ++it) {
    const char c = static_cast<char>(*it);
    // Skipping line feeds makes a CR LF pair end one line, not two.
    if (c == kLf || c == kSoftCr) continue;
    if (c == kCr) {
      if (!startLine("")) break;
      continue;
    }
    std::string& line = lines.back();
    line += c;
    // At 79 characters the line must break. With the last blank at index 70 it keeps 70
    // characters, the blank goes, and the 8 after it open the next line; with no blank from 60 on,
    // all 79 stay and the next line starts empty.
    if (line.size() < kFidoLineLength) continue;
    std::string carried;
    if (const auto blank = line.rfind(' '); blank != std::string::npos && blank >= kWrapColumn) {
      carried = line.substr(blank + 1);
      line.resize(blank);
    }
    // The carried text is a separate string because adding a line can move the vector's storage
    // and leave `line` dangling.
    if (!startLine(std::move(carried))) break;
  }
  // The lines a 99th would be started after. The kludges, SEEN-BY, PATH, tear and origin
  // lines a message carries are never shown: they make room before any text is lost.
  constexpr std::size_t kTextLines = kMessageLines - 2;
  // 99 lines with 3 control lines among them shrink to 96 and are shown without the error; up to
  // 98 lines nothing is removed, control lines included.
  if (lines.size() > kTextLines) {
    std::erase_if(lines, [](const std::string& line) { return IsControlText(line); });
    while (lines.size() > kTextLines && lines.back().empty()) lines.pop_back();
  }
  if (lines.size() > kTextLines) {
    std::copy_n(lines.begin(), kTextLines, out.lines.begin());
    out.lines[kTextLines].clear();
    out.lines[kMessageLines - 1] = "<Error: Too many lines in message>";
    out.lineCount = kMessageLines;
    return;
  }
  std::copy(lines.begin(), lines.end(), out.lines.begin());
  out.lineCount = static_cast<int>(lines.size());
}

// Both names are set, and the defaults leave no lines and no private bit.
MessageRecord DeletedMessage() {
  MessageRecord m;
  m.from = kDeletedName;
  m.to = kDeletedName;
  return m;
}

}  // namespace comms
