// The drop-file readers. Numbers are read the way typed input is, so a value that is not
// a number is 0 and never an error.
#include "doorkit/drop_files.h"

#include <cmath>

#include "doorkit/text_helpers.h"

namespace doorkit {

namespace {

// Longer lines are cut here by SplitDropLines, and the rest of such a line is dropped, not carried
// over to the next one.
constexpr std::size_t kMaxLine = 255;
constexpr std::size_t kMaxName = 30;
constexpr std::size_t kMaxBoardName = 70;
constexpr char kDosEndOfFile = 26;

// Lines missing at the end read as empty lines.
std::string_view Line(const DropLines& lines, std::size_t number) {
  return number >= 1 && number <= lines.size() ? std::string_view(lines[number - 1]) : std::string_view();
}

// Keeps the low 16 bits instead of clamping: 115200 becomes 115200 - 65536 = 49664.
std::uint16_t Word(std::string_view text) { return static_cast<std::uint16_t>(ParseNumber(text) & 0xFFFF); }
// Goes through Word first, so 65533 comes out as -3.
std::int16_t Integer(std::string_view text) { return static_cast<std::int16_t>(Word(text)); }
// Wraps at 8 bits in the same way: 256 gives 0 and 257 gives 1.
std::uint8_t Byte(std::string_view text) { return static_cast<std::uint8_t>(ParseNumber(text) & 0xFF); }

std::string Cut(std::string_view text, std::size_t limit) { return std::string(text.substr(0, limit)); }

std::string_view TrimTrailing(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return TrimTrailing(text);
}

// The digit at a 0-based position ("COM1" gives 1 at 3); 0 when there is none.
std::uint8_t DigitAt(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return 0;
  return static_cast<std::uint8_t>(text[at] - '0');
}

// std::round takes halves away from zero, so 1830 seconds (30.5 minutes) give 31 and 1829 give 30.
std::int16_t RoundedMinutes(double seconds) { return static_cast<std::int16_t>(std::round(seconds / 60.0)); }

// Number conversion that also says where it failed: the 1-based position of the first
// character that is no part of the number, 0 when the whole text is one.
struct Conversion {
  std::int32_t value = 0;
  std::size_t errorAt = 0;
};

Conversion Convert(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // Either no digit was found or something follows the digits. "120 ." stops at index 3 and
  // reports 4, "FAST" reports 1. The value is 0 on failure, so callers must look at errorAt to
  // tell a real 0 from a bad text.
  if (i == digits || i < text.size()) return Conversion{0, i + 1};
  return Conversion{ParseNumber(text), 0};
}

// The old PCBOARD.SYS name field: up to the first blank or NUL, then every other
// printable character joined.
void SplitPackedName(std::string_view field, CallerInfo& caller) {
  std::size_t i = 0;
  while (i < field.size() && field[i] != ' ' && field[i] != '\0') ++i;
  caller.userFirstName = Cut(field.substr(0, i), kMaxName);
  std::string last;
  // Starts on the separator itself; skipping blanks and NULs anywhere in the rest joins the parts,
  // so "JOHN VAN DYKE" gives the last name "VANDYKE".
  for (; i < field.size(); ++i)
    if (field[i] != ' ' && field[i] != '\0') last += field[i];
  caller.userLastName = Cut(last, kMaxName);
}

// Blanks and NULs off both ends, but never below one character.
std::string TrimPadding(std::string_view text) {
  // The size checks below stop at one character, so a field of blanks comes back as " " and an
  // empty one stays empty.
  auto pad = [](char c) { return c == ' ' || c == '\0'; };
  while (text.size() > 1 && pad(text.front())) text.remove_prefix(1);
  while (text.size() > 1 && pad(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

DropLines SplitDropLines(std::string_view bytes) {
  // The cut comes before any splitting, so nothing after the first end-of-file byte can become a
  // line.
  if (const std::size_t eof = bytes.find(kDosEndOfFile); eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  DropLines lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(Cut(bytes.substr(start, end - start), kMaxLine));
    // Steps over the LF of a CR LF pair so that it ends one line, not two. The reverse order, LF
    // CR, is two line ends and leaves an empty line between them.
    if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
    // Text that ends with a line end adds no empty last line, because start then equals the size
    // and the loop stops.
    start = end + 1;
  }
  return lines;
}

void SplitNameLine(std::string_view line, CallerInfo& caller) {
  const std::size_t blank = line.find(' ');
  // Without a blank, find gives npos and substr takes the whole line as the first name. A line
  // that starts with a blank gives an empty first name.
  caller.userFirstName = Cut(line.substr(0, blank), kMaxName);
  caller.userLastName = blank == std::string_view::npos ? "" : Cut(line.substr(blank + 1), kMaxName);
}

void ReadDorinfo(const DropLines& lines, std::string_view parameter, DoorConfig& config, CallerInfo& caller) {
  caller.nodeNumber = Byte(parameter);
  caller.accessLevel = 0;
  caller.localMode = false;
  config.comPort = DigitAt(Line(lines, 4), 3);
  // "COM0", a missing line and a fourth character that is no digit all give port 0, which means a
  // local call.
  if (config.comPort == 0) caller.localMode = true;

  const std::string speedLine = UpperCase(Line(lines, 5));
  // A view into speedLine, which is why the upper-case copy is kept in a variable of its own.
  // Without the word BAUD it stays empty, so a bare "19200" reads as speed 0 and the call counts
  // as local.
  std::string_view speed;
  if (const std::size_t baud = speedLine.find("BAUD"); baud != std::string::npos) {
    speed = std::string_view(speedLine).substr(0, baud);
    // One blank at most comes off each side: "2400 BAUD,N,8,1" leaves "2400 " and then "2400".
    if (!speed.empty() && speed.back() == ' ') speed.remove_suffix(1);
    if (!speed.empty() && speed.front() == ' ') speed.remove_prefix(1);
  }
  caller.baudRate = Word(speed);
  if (speed == "LOCA" || speed == "LOCAL" || caller.baudRate == 0) caller.localMode = true;

  caller.userFirstName = Cut(Line(lines, 7), kMaxName);
  caller.userLastName = Cut(Line(lines, 8), kMaxName);
  // Lines 10 to 12 are written with a leading blank by some boards.
  auto number = [&lines](std::size_t n) {
    std::string_view text = Line(lines, n);
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return TrimTrailing(text);
  };
  // The file's number is shifted up by 1, or by 2 with color1 set: a 1 in the file becomes 2 or 3,
  // and a missing line gives 1 or 2.
  caller.graphicsLevel = static_cast<std::uint16_t>(Word(number(10)) + (config.color1 ? 2 : 1));
  caller.accessLevel = Word(number(11));
  caller.minutesAllowed = Integer(number(12));
}

double MbfSingle(std::string_view b) {
  const auto byte = [&b](std::size_t i) { return static_cast<unsigned char>(b[i]); };
  // An exponent byte of 0 means the value 0 whatever the other bytes hold. The size test comes
  // first because byte(3) must exist.
  if (b.size() < 4 || byte(3) == 0) return 0.0;
  // The mantissa's top bit is always 1 and is not stored, so it is put back here; its place in
  // byte 2 holds the sign.
  const std::uint32_t mantissa = 0x800000u | (static_cast<std::uint32_t>(byte(2) & 0x7F) << 16) |
                                 (static_cast<std::uint32_t>(byte(1)) << 8) | byte(0);
  // The exponent is biased by 128 and the mantissa is a 24-bit integer, hence both subtractions.
  // Bytes 0, 0, 0, 0x81 give 2^23 * 2^(129-128-24) = 1.0.
  const double value = std::ldexp(static_cast<double>(mantissa), byte(3) - 128 - 24);
  return (byte(2) & 0x80) != 0 ? -value : value;
}

void ReadPcboardOld(std::string_view record, CallerInfo& caller) {
  // A short record leaves the caller as it was; past this check the fixed offsets below are all in
  // range.
  if (record.size() < kPcboardRecordSize) return;
  caller.accessLevel = 0;
  caller.localMode = false;
  switch (record[10]) {
    case '1': caller.baudRate = 1200; break;
    case '2': caller.baudRate = 2400; break;
    case '4': caller.baudRate = 4800; break;
    case '9': caller.baudRate = 9600; break;
    default: caller.baudRate = 300; break;
  }
  // 'L' has no case in the switch, so a local call also gets the default speed of 300.
  if (record[10] == 'L') caller.localMode = true;
  SplitPackedName(record.substr(14, 25), caller);
  caller.graphicsLevel = record[57] == '0' ? 1 : 3;
  // Two fields are added and the third taken off: 3000 + 600 - 30 = 3570 seconds, or 59.5 minutes,
  // which rounds to 60.
  const double seconds = MbfSingle(record.substr(72, 4)) + MbfSingle(record.substr(76, 4)) -
                         MbfSingle(record.substr(80, 4));
  // The field holds 0 to 255 minutes; time already overdrawn is none left, not a wrap
  // to four hours.
  const double minutes = std::round(seconds / 60.0);
  caller.minutesAllowed = static_cast<std::int16_t>(minutes > 255 ? 255 : minutes < 0 ? 0 : minutes);
}

std::vector<std::string> ReadPcboardNew(std::string_view record, DoorConfig& config, CallerInfo& caller) {
  if (record.size() < kPcboardRecordSize) return {};
  // A fixed level for this format; it is not read from the record.
  caller.accessLevel = 50;
  caller.graphicsLevel = record[11] == 'Y' ? 3 : 1;
  const char portChar = record[125];
  config.comPort = DigitAt(record, 125);

  std::string speed(record.substr(18, 5));
  if (speed[4] == ' ') speed[4] = '.';
  Conversion converted = Convert(speed);
  // A four-digit speed is followed by a blank, so "2400 " fails at position 5 and is read again
  // without its last character. A failure further left, as in "120  ", is final.
  if (converted.errorAt == 5) converted = Convert(std::string_view(speed).substr(0, 4));
  // An unreadable speed also drops the port, so this must run before localMode is worked out. The
  // console line then shows port 0 beside the character from the record.
  if (converted.errorAt != 0) config.comPort = 0;
  caller.baudRate = static_cast<std::uint16_t>(converted.value & 0xFFFF);
  // Matches the value and not the text, so "00120" becomes 1200 as well.
  if (caller.baudRate == 120) caller.baudRate = 1200;
  if (caller.baudRate == 240) caller.baudRate = 2400;
  caller.localMode = caller.baudRate == 0 || config.comPort == 0;

  caller.userFirstName = Cut(TrimPadding(record.substr(25, 15)), kMaxName);
  const std::string_view fullName = record.substr(84, 25);
  const std::size_t blank = fullName.find(' ');
  // The last name is whatever follows the first blank of the full-name field; the first name comes
  // from its own field and is not compared with it.
  caller.userLastName = blank == std::string_view::npos ? "" : Cut(TrimPadding(fullName.substr(blank + 1)), kMaxName);
  // Low byte first. The unsigned casts keep a byte above 127 from spreading its sign into the
  // other one; the outer cast lets 0xFFFD come out as -3.
  caller.minutesAllowed = static_cast<std::int16_t>(static_cast<unsigned char>(record[109]) |
                                                    (static_cast<unsigned char>(record[110]) << 8));
  // The Baud line shows the first four characters read beside the final speed, so 19200 prints as
  // "1920 - 19200".
  return {"      Port:" + std::string(1, portChar) + " - " + std::to_string(config.comPort),
          "      Baud:" + speed.substr(0, 4) + " - " + std::to_string(caller.baudRate) +
              " Err:" + std::to_string(converted.errorAt),
          "  Time Left:" + std::to_string(caller.minutesAllowed)};
}

void ReadChainTxt(const DropLines& lines, DoorConfig& config, CallerInfo& caller) {
  SplitNameLine(Line(lines, 2), caller);
  caller.accessLevel = Word(Line(lines, 11));
  caller.graphicsLevel = Line(lines, 14) == "0" ? 1 : 3;
  caller.localMode = Line(lines, 15) == "0";
  std::string_view seconds = Line(lines, 16);
  while (!seconds.empty() && seconds.front() == ' ') seconds.remove_prefix(1);
  // Drops the last three characters, the ".00" of "1829.00", so the fraction is cut off before
  // rounding. Text shorter than three becomes empty and gives 0 minutes.
  seconds.remove_suffix(seconds.size() < 3 ? seconds.size() : 3);
  caller.minutesAllowed = RoundedMinutes(ParseNumber(seconds));
  caller.baudRate = Word(Line(lines, 20));
  config.comPort = Byte(Line(lines, 21));
  config.boardName = Cut(Line(lines, 22), kMaxBoardName);
  const std::string_view sysop = Line(lines, 23);
  const std::size_t blank = sysop.find(' ');
  config.sysopFirstName = Cut(sysop.substr(0, blank), kMaxName);
  // Blanks inside the sysop's last name are removed, unlike the caller's: "Big Sys Op" gives "Big"
  // and "SysOp".
  std::string last;
  if (blank != std::string_view::npos)
    for (char c : sysop.substr(blank + 1))
      if (c != ' ') last += c;
  config.sysopLastName = Cut(last, kMaxName);
}

void ReadInfoBbs(const DropLines& lines, DoorConfig& config, CallerInfo& caller) {
  SplitNameLine(Line(lines, 1), caller);
  caller.baudRate = Word(Line(lines, 2));
  config.comPort = Byte(Line(lines, 3));
  caller.accessLevel = Word(Line(lines, 4));
  caller.localMode = UpperCase(Line(lines, 5)) == "TRUE";
  caller.minutesAllowed = Integer(Line(lines, 7));
  caller.graphicsLevel = Line(lines, 8) == "TRUE" ? 3 : 1;
}

void ReadCallinfoBbs(const DropLines& lines, DoorConfig& config, CallerInfo& caller) {
  SplitNameLine(Line(lines, 1), caller);
  caller.accessLevel = Word(Line(lines, 4));
  caller.minutesAllowed = Integer(Line(lines, 5));
  caller.graphicsLevel = UpperCase(Line(lines, 6)) == "COLOR" ? 3 : 1;
  caller.localMode = UpperCase(Line(lines, 28)) != "REMOTE";
  config.comPort = DigitAt(Line(lines, 29), 3);
  caller.baudRate = Word(Line(lines, 31));
}

void ReadCommandLineDrop(const std::vector<std::string>& args, DoorConfig& config, CallerInfo& caller) {
  auto arg = [&args](std::size_t i) { return i < args.size() ? std::string_view(args[i]) : std::string_view(); };
  caller.nodeNumber = 1;
  config.comPort = Byte(arg(0));
  caller.baudRate = Word(arg(1));
  caller.minutesAllowed = Integer(arg(2));
  // The parameters carry no name, so an earlier one must not survive.
  caller.userFirstName.clear();
  caller.userLastName.clear();
  caller.localMode = config.comPort == 0;
  caller.graphicsLevel = 3;
  caller.accessLevel = 255;
}

// The two Linux-era formats are written by many programs, so blanks around values are
// allowed here.
void ReadDoor32Sys(const DropLines& lines, DoorConfig& config, CallerInfo& caller) {
  auto value = [&lines](std::size_t n) { return TrimBlanks(Line(lines, n)); };
  const std::int32_t commType = ParseNumber(value(1));
  caller.localMode = commType == 0;
  if (commType == 1) {
    caller.link = CallerLink::kSerial;
    config.comPort = Byte(value(2));
  } else if (commType != 0) {
    caller.link = CallerLink::kTelnetSocket;
    // Taken at full width with no range check, so -1 stays -1.
    caller.socketHandle = ParseNumber(value(2));
  }
  caller.baudRate = Word(value(3));
  const std::string_view realName = value(6);
  SplitNameLine(realName.empty() ? value(7) : realName, caller);
  caller.accessLevel = Word(value(8));
  caller.minutesAllowed = Integer(value(9));
  caller.graphicsLevel = ParseNumber(value(10)) == 0 ? 1 : 3;
  // A missing line or a 0 keeps the node number the caller already had.
  if (const std::uint8_t node = Byte(value(11)); node != 0) caller.nodeNumber = node;
}

void ReadDoorSys(const DropLines& lines, DoorConfig& config, CallerInfo& caller) {
  auto value = [&lines](std::size_t n) { return TrimBlanks(Line(lines, n)); };
  std::string port = UpperCase(value(1));
  // "COM2:" loses its prefix and its colon, leaving "2"; a bare "2" passes through unchanged.
  if (port.rfind("COM", 0) == 0) port.erase(0, 3);
  if (!port.empty() && port.back() == ':') port.pop_back();
  config.comPort = Byte(port);
  caller.baudRate = Word(value(2));
  caller.localMode = config.comPort == 0 || caller.baudRate == 0;
  if (const std::uint8_t node = Byte(value(4)); node != 0) caller.nodeNumber = node;
  // The port's speed: Y when the BBS keeps it locked (whatever speed that is), some boards
  // write the locked speed itself; N or nothing: the caller's speed.
  const std::string portSpeed = UpperCase(value(5));
  caller.lineSpeedLocked = portSpeed == "Y";
  // "Y" and "N" read as 0 and leave lineSpeed alone. Unlike baudRate it is wider than 16 bits, so
  // 115200 is kept whole.
  if (const std::int32_t speed = ParseNumber(portSpeed); speed > 0) caller.lineSpeed = static_cast<std::uint32_t>(speed);
  SplitNameLine(value(10), caller);
  caller.accessLevel = Word(value(15));
  caller.minutesAllowed = Integer(value(19));
  const std::string graphics = UpperCase(value(20));
  caller.graphicsLevel = graphics == "GR" || graphics == "RIP" ? 3 : 1;
}

}  // namespace doorkit
