/*
 * Feeds drop files made in memory to the readers and checks the caller and configuration fields
 * they fill. Text formats pass through SplitDropLines first, so their tests also depend on how it
 * splits lines; the PCBoard formats start from a blank record with fields written at fixed
 * offsets. Small builders supply a complete file and take the lines a test wants to vary as
 * arguments. Several tests run a reader twice on the same objects, or set a value beforehand, to
 * show that a stale value is replaced or kept.
 */
#include "doorkit/drop_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace doorkit {
namespace {

// Lines joined with `eol`, as a BBS writes them.
std::string File(const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
  std::string text;
  // The last line gets its line end too, which SplitDropLines does not turn into an extra empty
  // line.
  for (const std::string& line : lines) text += line + eol;
  return text;
}

// Both objects a reader fills, fresh for each test or table row so that one case cannot hide
// behind another's values.
struct Read {
  DoorConfig config;
  CallerInfo caller;
};

// The reverse of MbfSingle for building records; bits beyond the 24 of the mantissa are cut off.
std::string Mbf(double value) {
  std::string bytes(4, '\0');
  // Zero needs its own way out: the steps below would store exponent byte 128, which MbfSingle
  // reads as 0.5.
  if (value == 0) return bytes;
  int exponent = 0;
  // frexp gives a fraction from 0.5 up to 1, so scaling by 2^24 always sets the mantissa's top
  // bit. 3600 is 0.87890625 * 2^12, which makes the exponent byte 140.
  const double fraction = std::frexp(std::fabs(value), &exponent);
  const auto mantissa = static_cast<std::uint32_t>(std::ldexp(fraction, 24));
  bytes[0] = static_cast<char>(mantissa & 0xFF);
  bytes[1] = static_cast<char>((mantissa >> 8) & 0xFF);
  // The mask removes the top mantissa bit, which is implied, and the sign takes its place.
  bytes[2] = static_cast<char>(((mantissa >> 16) & 0x7F) | (value < 0 ? 0x80 : 0));
  bytes[3] = static_cast<char>(exponent + 128);
  return bytes;
}

// A 128-byte record of blanks with fields put at their offsets.
std::string Record(std::initializer_list<std::pair<std::size_t, std::string>> fields) {
  std::string record(kPcboardRecordSize, ' ');
  // Each field overwrites as many bytes as it holds, so the record keeps its size as long as the
  // field ends within it. Where fields overlap, the later one wins.
  for (const auto& [offset, bytes] : fields) record.replace(offset, bytes.size(), bytes);
  return record;
}

TEST(SplitDropLines, EveryLineEndAndTheDosEndOfFile) {
  // CR LF is one line end but LF CR is two, which is where the empty third line comes from.
  EXPECT_EQ((DropLines{"a", "b", "", "c"}), SplitDropLines("a\r\nb\n\rc"));
  // Covers a lone CR, and a complete line after the end-of-file byte that must not appear.
  EXPECT_EQ((DropLines{"a", "b"}), SplitDropLines("a\rb\r\n\x1aignored\r\n"));
  EXPECT_EQ(255u, SplitDropLines(std::string(300, 'x'))[0].size());
  EXPECT_TRUE(SplitDropLines("").empty());
}

TEST(SplitNameLine, FirstBlankSplitsInnerBlanksKept) {
  CallerInfo c;
  SplitNameLine("JOHN VAN DYKE", c);
  EXPECT_EQ("JOHN", c.userFirstName);
  EXPECT_EQ("VAN DYKE", c.userLastName);
  // The same object again: the last name from the call before has to be replaced by an empty one.
  SplitNameLine("Cher", c);
  EXPECT_EQ("Cher", c.userFirstName);
  EXPECT_EQ("", c.userLastName);
  // Both halves are longer than the limit, so each is cut to 30 on its own.
  SplitNameLine(std::string(40, 'a') + " " + std::string(40, 'b'), c);
  EXPECT_EQ(30u, c.userFirstName.size());
  EXPECT_EQ(30u, c.userLastName.size());
}

std::vector<std::string> Dorinfo(const std::string& port, const std::string& speed, const std::string& graphics) {
  return {"Board", "Sy", "Sop", port, speed, "0", "Jane", "Doe", "Town", graphics, " 20 ", " 45"};
}

TEST(ReadDorinfo, RemoteCallerWithEitherLineEnd) {
  for (const std::string eol : {"\r\n", "\n"}) {
    Read r;
    // A port that differs from the file's, to show that the reader replaces it.
    r.config.comPort = 4;
    ReadDorinfo(SplitDropLines(File(Dorinfo("COM2", "2400 BAUD,N,8,1", "1"), eol)), "3", r.config, r.caller);
    EXPECT_EQ(3, r.caller.nodeNumber);
    EXPECT_EQ(2, r.config.comPort);
    EXPECT_EQ(2400, r.caller.baudRate);
    EXPECT_FALSE(r.caller.localMode);
    EXPECT_EQ("Jane", r.caller.userFirstName);
    EXPECT_EQ("Doe", r.caller.userLastName);
    // The file says 1 and the reader adds 1 while color1 is off.
    EXPECT_EQ(2, r.caller.graphicsLevel);
    EXPECT_EQ(20, r.caller.accessLevel);
    EXPECT_EQ(45, r.caller.minutesAllowed);
  }
}

TEST(ReadDorinfo, LocalMarkers) {
  struct Case {
    std::string port, speed;
    bool local;
  };
  // A call is local if either the port or the speed says so. "19200" alone is local because the
  // word BAUD is missing, and "COMX" because its fourth character is no digit.
  for (const Case& c : {Case{"COM0", "0 BAUD,N,8,1", true}, Case{"COM1", "LOCAL BAUD", true},
                        Case{"COM1", " loca baud", true}, Case{"COM1", "19200", true},
                        Case{"COM1", "19200 BAUD,N,8,1", false}, Case{"COM0", "19200 BAUD", true},
                        Case{"COMX", "9600 BAUD", true}}) {
    Read r;
    ReadDorinfo(SplitDropLines(File(Dorinfo(c.port, c.speed, "0"))), "1", r.config, r.caller);
    EXPECT_EQ(c.local, r.caller.localMode) << c.port << " / " << c.speed;
  }
}

TEST(ReadDorinfo, GraphicsWithAndWithoutColor1) {
  Read r;
  // The leading blank of " 1" is removed before conversion; the second read below has trailing
  // blanks instead.
  ReadDorinfo(SplitDropLines(File(Dorinfo("COM1", "19200 BAUD,N,8,1", " 1"))), "2", r.config, r.caller);
  EXPECT_EQ(19200, r.caller.baudRate);
  EXPECT_EQ(2, r.caller.graphicsLevel);
  r.config.color1 = true;
  ReadDorinfo(SplitDropLines(File(Dorinfo("COM1", "19200 BAUD,N,8,1", "1  "))), "2", r.config, r.caller);
  // The same 1 in the file, now with 2 added.
  EXPECT_EQ(3, r.caller.graphicsLevel);
}

TEST(ReadDorinfo, MissingLinesAndJunkNumbers) {
  Read r;
  r.caller.accessLevel = 99;
  ReadDorinfo(SplitDropLines("Board\r\nSy\r\nSop\r\nCOM1\r\n38400 BAUD\r\n0\r\nAl\r\n"), "x", r.config, r.caller);
  EXPECT_EQ(0, r.caller.nodeNumber);
  EXPECT_EQ("Al", r.caller.userFirstName);
  EXPECT_EQ("", r.caller.userLastName);
  // A missing line reads as 0, and the usual 1 is added.
  EXPECT_EQ(1, r.caller.graphicsLevel);
  EXPECT_EQ(0, r.caller.accessLevel);
  EXPECT_EQ(0, r.caller.minutesAllowed);
  // "fast" converts to speed 0, which makes the call local although the port is valid.
  ReadDorinfo(SplitDropLines(File(Dorinfo("COM1", "fast BAUD", "ansi"))), "1", r.config, r.caller);
  EXPECT_EQ(0, r.caller.baudRate);
  EXPECT_TRUE(r.caller.localMode);
  EXPECT_EQ(1, r.caller.graphicsLevel);
}

TEST(ReadDorinfo, SpeedKeepsItsLowSixteenBits) {
  Read r;
  ReadDorinfo(SplitDropLines(File(Dorinfo("COM1", "115200 BAUD,N,8,1", "1"))), "1", r.config, r.caller);
  // 115200 - 65536 = 49664.
  EXPECT_EQ(49664, r.caller.baudRate);
}

TEST(MbfSingle, KnownValues) {
  // The explicit length is needed because the literal's own zero bytes would otherwise end the
  // string at once.
  EXPECT_EQ(0.0, MbfSingle(std::string("\0\0\0\0", 4)));
  EXPECT_EQ(1.0, MbfSingle(std::string("\0\0\0\x81", 4)));
  EXPECT_EQ(-1.0, MbfSingle(std::string("\0\0\x80\x81", 4)));
  // With the implied bit the mantissa is 0xA00000, or 10485760, and 0x84 scales it by 2^-20,
  // giving 10.
  EXPECT_EQ(10.0, MbfSingle(std::string("\0\0\x20\x84", 4)));
  // A round trip through Mbf, which the record tests below rely on.
  EXPECT_EQ(3600.0, MbfSingle(Mbf(3600)));
}

TEST(ReadPcboardOld, RecordFields) {
  CallerInfo c;
  c.accessLevel = 7;
  ReadPcboardOld(Record({{10, "2"}, {14, "JOHN VAN DYKE"}, {57, "1"}, {72, Mbf(3000)}, {76, Mbf(600)},
                         {80, Mbf(30)}}),
                 c);
  EXPECT_EQ(2400, c.baudRate);
  EXPECT_FALSE(c.localMode);
  EXPECT_EQ("JOHN", c.userFirstName);
  // This format joins the rest of the name, where SplitNameLine would keep "VAN DYKE".
  EXPECT_EQ("VANDYKE", c.userLastName);
  EXPECT_EQ(3, c.graphicsLevel);
  EXPECT_EQ(60, c.minutesAllowed);  // 3570 s is 59.5 minutes, rounded away from zero
  EXPECT_EQ(0, c.accessLevel);
}

TEST(ReadPcboardOld, SpeedCodesLocalAndTimeLimits) {
  struct Case {
    char code;
    std::uint16_t baud;
    bool local;
  };
  // 'L' and the unknown code 'X' share the default speed of 300; only 'L' makes the call local.
  for (const Case& k : {Case{'1', 1200, false}, Case{'4', 4800, false}, Case{'9', 9600, false},
                        Case{'L', 300, true}, Case{'X', 300, false}}) {
    CallerInfo c;
    ReadPcboardOld(Record({{10, std::string(1, k.code)}, {57, "0"}}), c);
    EXPECT_EQ(k.baud, c.baudRate) << k.code;
    EXPECT_EQ(k.local, c.localMode) << k.code;
    EXPECT_EQ(1, c.graphicsLevel);
  }
  CallerInfo c;
  // The two other time fields stay blank. Blank bytes decode to the same tiny number in both, and
  // one is added while the other is subtracted, so 36000 seconds remain: 600 minutes, held at 255.
  ReadPcboardOld(Record({{72, Mbf(36000)}}), c);
  EXPECT_EQ(255, c.minutesAllowed);
  // Overdrawn time leaves none, not 255 - 4 minutes.
  ReadPcboardOld(Record({{72, Mbf(60)}, {80, Mbf(360)}}), c);
  EXPECT_EQ(0, c.minutesAllowed);
  // The length of 9 keeps the two NULs inside the string. The first one ends the first name, and
  // the second is skipped when the last name is joined.
  std::string nulName = Record({{14, std::string("AL\0\0BERT ", 9)}});
  ReadPcboardOld(nulName, c);
  EXPECT_EQ("AL", c.userFirstName);
  EXPECT_EQ("BERT", c.userLastName);
}

std::string NewRecord(const std::string& graphics, const std::string& speed, char port, std::int16_t minutes) {
  std::string time(2, '\0');
  // Low byte first, as the reader puts it together; -3 is stored as 0xFD, 0xFF.
  time[0] = static_cast<char>(minutes & 0xFF);
  time[1] = static_cast<char>((minutes >> 8) & 0xFF);
  // The first name has leading blanks and the full name a middle part, so the two name fields can
  // be told apart in the results.
  return Record({{11, graphics}, {18, speed}, {25, "  Mary"}, {84, "Mary Ann Smith"}, {109, time},
                 {125, std::string(1, port)}});
}

TEST(ReadPcboardNew, RecordFieldsAndConsoleLines) {
  Read r;
  const auto lines = ReadPcboardNew(NewRecord("Y", "2400 ", '2', 75), r.config, r.caller);
  EXPECT_EQ(2400, r.caller.baudRate);
  EXPECT_EQ(2, r.config.comPort);
  EXPECT_FALSE(r.caller.localMode);
  EXPECT_EQ(3, r.caller.graphicsLevel);
  EXPECT_EQ(50, r.caller.accessLevel);
  EXPECT_EQ("Mary", r.caller.userFirstName);
  // Everything after the first blank of the full-name field, with the padding behind it removed.
  EXPECT_EQ("Ann Smith", r.caller.userLastName);
  EXPECT_EQ(75, r.caller.minutesAllowed);
  EXPECT_EQ((std::vector<std::string>{"      Port:2 - 2", "      Baud:2400 - 2400 Err:0", "  Time Left:75"}), lines);
}

TEST(ReadPcboardNew, SpeedConversion) {
  struct Case {
    std::string speed;
    std::uint16_t baud;
    std::uint8_t port;
    const char* baudLine;
  };
  // "00120" and "00240" are read as 120 and 240 and then raised tenfold. "120  " fails at position
  // 4, not 5, so there is no second try with four characters, and the failed speed also sets the
  // port to 0.
  for (const Case& k : {Case{"19200", 19200, 3, "      Baud:1920 - 19200 Err:0"},
                        Case{"00120", 1200, 3, "      Baud:0012 - 1200 Err:0"},
                        Case{"00240", 2400, 3, "      Baud:0024 - 2400 Err:0"},
                        Case{"120  ", 0, 0, "      Baud:120  - 0 Err:4"},
                        Case{"FAST ", 0, 0, "      Baud:FAST - 0 Err:1"},
                        Case{"96x00", 0, 0, "      Baud:96x0 - 0 Err:3"}}) {
    Read r;
    const auto lines = ReadPcboardNew(NewRecord("N", k.speed, '3', 10), r.config, r.caller);
    EXPECT_EQ(k.baud, r.caller.baudRate) << k.speed;
    EXPECT_EQ(k.port, r.config.comPort) << k.speed;
    EXPECT_EQ(k.port == 0, r.caller.localMode) << k.speed;
    EXPECT_EQ(1, r.caller.graphicsLevel);
    EXPECT_EQ(k.baudLine, lines[1]);
  }
  Read r;
  // Port '0' makes the call local although the speed is valid, "?" is not 'Y' and so gives
  // graphics 1, and the negative time passes through without a limit.
  ReadPcboardNew(NewRecord("?", "2400 ", '0', -3), r.config, r.caller);
  EXPECT_TRUE(r.caller.localMode);
  EXPECT_EQ(1, r.caller.graphicsLevel);
  EXPECT_EQ(-3, r.caller.minutesAllowed);
}

TEST(ReadPcboardNew, BlankNamesKeepOneCharacter) {
  Read r;
  // Both name fields are all blanks, and trimming stops at one character.
  ReadPcboardNew(Record({{18, "9600 "}, {125, "1"}}), r.config, r.caller);
  EXPECT_EQ(" ", r.caller.userFirstName);
  EXPECT_EQ(" ", r.caller.userLastName);
}

std::vector<std::string> Chain(const std::string& seconds, const std::string& ansi, const std::string& remote) {
  return {"12", "Dark Star Rider", "Real", "", "30", "M", "0", "01/01/90", "80", "25", "90", "0", "0",
          ansi, remote, seconds, "", "", "", "14400", "2", "Some Board", "Big Sys Op"};
}

TEST(ReadChainTxt, Fields) {
  Read r;
  // Blanks before the seconds are skipped and ".00" is cut off, so 1800 / 60 gives 30 minutes.
  ReadChainTxt(SplitDropLines(File(Chain("  1800.00", "1", "1"), "\n")), r.config, r.caller);
  EXPECT_EQ("Dark", r.caller.userFirstName);
  EXPECT_EQ("Star Rider", r.caller.userLastName);
  EXPECT_EQ(90, r.caller.accessLevel);
  EXPECT_EQ(3, r.caller.graphicsLevel);
  EXPECT_FALSE(r.caller.localMode);
  EXPECT_EQ(30, r.caller.minutesAllowed);
  EXPECT_EQ(14400, r.caller.baudRate);
  EXPECT_EQ(2, r.config.comPort);
  EXPECT_EQ("Some Board", r.config.boardName);
  EXPECT_EQ("Big", r.config.sysopFirstName);
  EXPECT_EQ("SysOp", r.config.sysopLastName);
}

TEST(ReadChainTxt, SecondsAndFlags) {
  struct Case {
    std::string seconds;
    std::int16_t minutes;
  };
  // 1830 is exactly 30.5 minutes and rounds up. "59.99" is cut to 59 and still rounds to 1, while
  // "12" is shorter than the three characters removed and leaves nothing.
  for (const Case& k : {Case{"1829.00", 30}, Case{"1830.00", 31}, Case{"59.99", 1}, Case{"12", 0}, Case{"junk.00", 0}}) {
    Read r;
    ReadChainTxt(SplitDropLines(File(Chain(k.seconds, "0", "0"))), r.config, r.caller);
    EXPECT_EQ(k.minutes, r.caller.minutesAllowed) << k.seconds;
    EXPECT_EQ(1, r.caller.graphicsLevel);
    EXPECT_TRUE(r.caller.localMode);
  }
}

TEST(ReadInfoBbs, FieldsAndCaseOfTheFlags) {
  Read r;
  ReadInfoBbs(SplitDropLines(File({"JOHN VAN DYKE", "9600", "1", "40", "false", "x", "33", "TRUE", "y"})), r.config,
              r.caller);
  EXPECT_EQ("JOHN", r.caller.userFirstName);
  EXPECT_EQ("VAN DYKE", r.caller.userLastName);
  EXPECT_EQ(9600, r.caller.baudRate);
  EXPECT_EQ(1, r.config.comPort);
  EXPECT_EQ(40, r.caller.accessLevel);
  EXPECT_FALSE(r.caller.localMode);
  EXPECT_EQ(33, r.caller.minutesAllowed);
  EXPECT_EQ(3, r.caller.graphicsLevel);
  // "True" is accepted for the local flag in mixed case, but "true" is not accepted for graphics.
  ReadInfoBbs(SplitDropLines(File({"A B", "0", "0", "0", "True", "", "5", "true"})), r.config, r.caller);
  EXPECT_TRUE(r.caller.localMode);
  EXPECT_EQ(1, r.caller.graphicsLevel);
}

TEST(ReadCallinfoBbs, Fields) {
  std::vector<std::string> lines(31, "x");
  lines[0] = "Ann Lee";
  lines[3] = "60";
  lines[4] = "90";
  lines[5] = "color";
  lines[27] = "remote";
  lines[28] = "COM3";
  lines[30] = "2400";
  Read r;
  ReadCallinfoBbs(SplitDropLines(File(lines)), r.config, r.caller);
  EXPECT_EQ("Ann", r.caller.userFirstName);
  EXPECT_EQ("Lee", r.caller.userLastName);
  EXPECT_EQ(60, r.caller.accessLevel);
  EXPECT_EQ(90, r.caller.minutesAllowed);
  EXPECT_EQ(3, r.caller.graphicsLevel);
  EXPECT_FALSE(r.caller.localMode);
  EXPECT_EQ(3, r.config.comPort);
  EXPECT_EQ(2400, r.caller.baudRate);
  lines[5] = "MONO";
  lines[27] = "LOCAL";
  ReadCallinfoBbs(SplitDropLines(File(lines)), r.config, r.caller);
  EXPECT_EQ(1, r.caller.graphicsLevel);
  EXPECT_TRUE(r.caller.localMode);
  // A file cut short: a local call with nothing known.
  ReadCallinfoBbs(SplitDropLines("Solo\r\n"), r.config, r.caller);
  EXPECT_TRUE(r.caller.localMode);
  EXPECT_EQ(0, r.config.comPort);
}

TEST(ReadCommandLineDrop, PortSpeedMinutes) {
  Read r;
  r.caller.userFirstName = "OLD";
  ReadCommandLineDrop({"2", "9600", "45"}, r.config, r.caller);
  EXPECT_EQ(1, r.caller.nodeNumber);
  EXPECT_EQ(2, r.config.comPort);
  EXPECT_EQ(9600, r.caller.baudRate);
  EXPECT_EQ(45, r.caller.minutesAllowed);
  EXPECT_EQ("", r.caller.userFirstName);
  EXPECT_FALSE(r.caller.localMode);
  EXPECT_EQ(3, r.caller.graphicsLevel);
  EXPECT_EQ(255, r.caller.accessLevel);
  // Only the port is given, so the missing speed reads as 0 instead of keeping 9600.
  ReadCommandLineDrop({"0"}, r.config, r.caller);
  EXPECT_TRUE(r.caller.localMode);
  EXPECT_EQ(0, r.caller.baudRate);
}

std::vector<std::string> Door32(const std::string& type, const std::string& handle, const std::string& emulation) {
  return {type, handle, "38400", "Mystic 1.12", "7", "James Coyle", "g00r00", "255", "58", emulation, "3"};
}

TEST(ReadDoor32Sys, TelnetSerialAndLocal) {
  Read r;
  ReadDoor32Sys(SplitDropLines(File(Door32("2", "7", "1"), "\n")), r.config, r.caller);
  EXPECT_FALSE(r.caller.localMode);
  EXPECT_EQ(CallerLink::kTelnetSocket, r.caller.link);
  EXPECT_EQ(7, r.caller.socketHandle);
  EXPECT_EQ(38400, r.caller.baudRate);
  EXPECT_EQ("James", r.caller.userFirstName);
  EXPECT_EQ("Coyle", r.caller.userLastName);
  EXPECT_EQ(255, r.caller.accessLevel);
  EXPECT_EQ(58, r.caller.minutesAllowed);
  EXPECT_EQ(3, r.caller.graphicsLevel);
  EXPECT_EQ(3, r.caller.nodeNumber);

  Read serial;
  // Blanks around the type and the port must not stop them from being read.
  ReadDoor32Sys(SplitDropLines(File(Door32(" 1 ", "2 ", "0"))), serial.config, serial.caller);
  EXPECT_EQ(CallerLink::kSerial, serial.caller.link);
  EXPECT_EQ(2, serial.config.comPort);
  EXPECT_EQ(1, serial.caller.graphicsLevel);
  EXPECT_FALSE(serial.caller.localMode);

  Read local;
  ReadDoor32Sys(SplitDropLines(File(Door32("0", "0", "1"))), local.config, local.caller);
  EXPECT_TRUE(local.caller.localMode);
}

TEST(ReadDoor32Sys, NoRealNameTakesTheAliasAndABogusHandleStaysBogus) {
  std::vector<std::string> lines = Door32("2", "-1", "1");
  lines[5] = "";
  lines.resize(9);
  Read r;
  r.caller.nodeNumber = 5;
  ReadDoor32Sys(SplitDropLines(File(lines)), r.config, r.caller);
  EXPECT_EQ("g00r00", r.caller.userFirstName);
  EXPECT_EQ(-1, r.caller.socketHandle);
  EXPECT_EQ(5, r.caller.nodeNumber);  // no line 11
  EXPECT_EQ(1, r.caller.graphicsLevel);
}

TEST(ReadDoorSys, Fields) {
  // The long form of the file, empty except for the lines the reader uses.
  std::vector<std::string> lines(52, "");
  lines[0] = "COM2:";
  lines[1] = "19200";
  lines[3] = "4";
  lines[9] = "Rick Greer";
  lines[14] = "110";
  lines[18] = "126";
  lines[19] = "GR";
  Read r;
  ReadDoorSys(SplitDropLines(File(lines, "\n")), r.config, r.caller);
  EXPECT_EQ(2, r.config.comPort);
  EXPECT_EQ(19200, r.caller.baudRate);
  EXPECT_FALSE(r.caller.localMode);
  EXPECT_EQ(4, r.caller.nodeNumber);
  EXPECT_EQ("Rick", r.caller.userFirstName);
  EXPECT_EQ(110, r.caller.accessLevel);
  EXPECT_EQ(126, r.caller.minutesAllowed);
  EXPECT_EQ(3, r.caller.graphicsLevel);
  // The speed is still 19200, so port 0 alone has to make the call local.
  lines[0] = "COM0:";
  lines[19] = "NG";
  ReadDoorSys(SplitDropLines(File(lines)), r.config, r.caller);
  EXPECT_TRUE(r.caller.localMode);
  EXPECT_EQ(1, r.caller.graphicsLevel);
}

// Line 5 says how the BBS keeps the port: locked (Y), at a given speed, or at the caller's.
TEST(ReadDoorSys, PortSpeedLine) {
  struct Case {
    const char* line5;
    bool locked;
    std::uint32_t speed;
  };
  // "Y" locks the port without giving a speed, so lineSpeed stays 0. 115200 gives a speed without
  // the lock and does not fit in 16 bits, so it also shows that the value is not cut.
  for (const Case& c : {Case{"Y", true, 0}, Case{"y", true, 0}, Case{"N", false, 0}, Case{"", false, 0},
                        Case{"115200", false, 115200}}) {
    std::vector<std::string> lines(31, "");
    lines[0] = "COM1:";
    lines[1] = "2400";
    lines[4] = c.line5;
    Read r;
    ReadDoorSys(SplitDropLines(File(lines)), r.config, r.caller);
    EXPECT_EQ(c.locked, r.caller.lineSpeedLocked) << c.line5;
    EXPECT_EQ(c.speed, r.caller.lineSpeed) << c.line5;
    EXPECT_EQ(2400, r.caller.baudRate);
  }
}

}  // namespace
}  // namespace doorkit
