// The kit's control-file keys.
#include "doorkit/control_file.h"

#include <cstdint>

#include "doorkit/text_helpers.h"

namespace doorkit {

namespace {

// A value read as typed input is: low 16 bits of the number, 0 for anything else.
std::int16_t Number(std::string_view word) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(ParseNumber(word) & 0xFFFF));
}

std::uint8_t ByteNumber(std::string_view word) { return static_cast<std::uint8_t>(Number(word) & 0xFF); }

bool ParseBbsType(const std::string& value, BbsType& type) {
  struct Name { const char* name; BbsType type; };
  static constexpr Name kNames[] = {
      {"EDIT", BbsType::kEdit},   {"PCB14", BbsType::kPcBoard14}, {"PCB12", BbsType::kPcBoard12},
      {"WWIV", BbsType::kWwiv},   {"QUICK", BbsType::kQuick},     {"RBBS", BbsType::kQuick},
      {"PHOENIX", BbsType::kPhoenix}, {"WILDCAT", BbsType::kWildcat},
      {"DOOR32", BbsType::kDoor32},   {"DOORSYS", BbsType::kDoorSys}};
  for (const Name& n : kNames) {
    if (value == n.name) {
      type = n.type;
      return true;
    }
  }
  return false;
}

template <std::size_t N>
void Remap(std::array<std::uint8_t, N>& table, std::string_view from, std::string_view to) {
  const int f = Number(from);
  const int t = Number(to);
  if (f >= 0 && f < static_cast<int>(N) && t >= 0 && t < static_cast<int>(N))
    table[static_cast<std::size_t>(f)] = static_cast<std::uint8_t>(t);
}

}  // namespace

namespace {

// The n-th blank-separated word as written.
std::string_view RawWord(std::string_view line, int n) {
  std::size_t i = 0;
  for (int word = 1;; ++word) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i == line.size()) return {};
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (word == n) return line.substr(start, i - start);
  }
}

}  // namespace

std::string NextWord(std::string_view line, int n) { return UpperCase(RawWord(line, n)); }

bool IsControlComment(std::string_view line) {
  return line.empty() || line[0] == ';' || (line.size() > 1 && line[1] == ';');
}

int WordCount(std::string_view line) {
  if (IsControlComment(line)) return 0;
  int count = 0;
  while (count < 3 && !NextWord(line, count + 1).empty()) ++count;
  return count;
}

bool ApplyControlLine(DoorConfig& config, std::string_view line) {
  if (IsControlComment(line)) return true;
  const std::string key = NextWord(line, 1);
  const std::string value = NextWord(line, 2);
  if (key == "QUIET") config.quietMode = true;
  if (key == "FORCECOM" || key == "COMPORT") config.comPort = ByteNumber(value);
  if (key == "COLOR") config.colorMonitor = true;
  if (key == "MONO") config.colorMonitor = false;
  if (key == "SYSOPFIRST") config.sysopFirstName = value.substr(0, 30);
  if (key == "SYSOPLAST") config.sysopLastName = value.substr(0, 30);
  if (key == "BBSNAME") config.boardName = value.substr(0, 70);
  if (key == "BBSTYPE" && !ParseBbsType(value, config.bbsType)) return false;
  if (key == "STATUS") {
    if (value == "OFF") config.statusLine = false;
    else if (value == "ON") config.statusLine = true;
    else return false;
  }
  if (key == "MAXTIME") config.maxTime = static_cast<std::uint16_t>(Number(value));
  if (key == "INTERNAL") config.useFossil = false;
  if (key == "STARFORE") config.statusColor = ByteNumber(value);
  if (key == "STATBACK") config.statusBackground = ByteNumber(value);
  if (key == "FOREGROUND") config.defaultColor = ByteNumber(value);
  if (key == "BACKGROUND") config.defaultBackground = ByteNumber(value);
  if (key == "FILTERALLOW") config.filterAllowed = true;
  if (key == "COLOR1") config.color1 = true;
  if (key == "43LINE") config.tallScreen = true;
  if (key == "REMAPFORE") Remap(config.foregroundRemap, value, NextWord(line, 3));
  if (key == "REMAPBACK") Remap(config.backgroundRemap, value, NextWord(line, 3));
  if (key == "SOUNDBLASTER") config.soundBlaster = true;
  // A device path is case-sensitive on Linux, so it is kept as written.
  if (key == "COMDEVICE") config.comDevice = std::string(RawWord(line, 2));
  // SBINT and SBADDR belong to a sound card this kit does not drive; like the game's
  // own keys they fall through unused.
  return true;
}

}  // namespace doorkit
