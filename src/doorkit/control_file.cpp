// The kit's control-file keys.
#include "doorkit/control_file.h"

#include <cstdint>
#include <optional>

#include "doorkit/text_helpers.h"

namespace doorkit {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The n-th word as written.
std::string_view RawWord(std::string_view line, int n) {
  std::size_t i = 0;
  // Each round skips blanks and then one word, so a run of blanks never makes an empty word. The
  // result is a view into the line and lives no longer than the line's text.
  for (int word = 1;; ++word) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) return {};
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (word == n) return line.substr(start, i - start);
  }
}

// Compares exactly, so the value must already be upper-case, as NextWord delivers it. On an
// unknown name `type` is left as it was.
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

// Numbers as typed input reads them (the low 16 bits); a value that is none leaves the
// setting alone and is reported.
class Numbers {
 public:
  // A null pointer means the caller does not want bad numbers reported.
  explicit Numbers(bool* notANumber) : notANumber_(notANumber) {}

  // The low 16 bits are taken as unsigned before the cast to the field's type: 70000 becomes 70000
  // - 65536 = 4464, and -1 becomes 65535 before that cast.
  template <typename T>
  void Set(T& field, std::string_view word) {
    if (const std::optional<std::int32_t> n = Read(word)) field = static_cast<T>(static_cast<std::uint16_t>(*n & 0xFFFF));
  }

  // Both words are read before either is tested, so a bad one in either place is reported. A
  // number outside the table changes nothing and is not reported.
  template <std::size_t N>
  void Remap(std::array<std::uint8_t, N>& table, std::string_view from, std::string_view to) {
    const std::optional<std::int32_t> f = Read(from);
    const std::optional<std::int32_t> t = Read(to);
    if (f && t && *f >= 0 && *f < static_cast<int>(N) && *t >= 0 && *t < static_cast<int>(N))
      table[static_cast<std::size_t>(*f)] = static_cast<std::uint8_t>(*t);
  }

 private:
  std::optional<std::int32_t> Read(std::string_view word) {
    std::optional<std::int32_t> n = TryParseNumber(word);
    // The flag is only raised here, which is why ApplyControlLine lowers it at the start of each
    // line.
    if (!n && notANumber_ != nullptr) *notANumber_ = true;
    return n;
  }

  bool* notANumber_;
};

}  // namespace

std::string NextWord(std::string_view line, int n) { return UpperCase(RawWord(line, n)); }

bool IsControlComment(std::string_view line) {
  // The second-character rule covers " ;QUIET", but it also makes "x;BBSTYPE FOO" a comment.
  return line.empty() || line[0] == ';' || (line.size() > 1 && line[1] == ';');
}

int WordCount(std::string_view line) {
  if (IsControlComment(line)) return 0;
  // Stops at three, so the rest of a long line is not split.
  int count = 0;
  while (count < 3 && !NextWord(line, count + 1).empty()) ++count;
  return count;
}

// The tests are independent of each other, and a key that matches none of them reaches the final
// return true. A rejected value returns at once, while a bad number just sets the flag and the
// line still counts as good.
bool ApplyControlLine(DoorConfig& config, std::string_view line, bool* notANumber) {
  if (notANumber != nullptr) *notANumber = false;
  if (IsControlComment(line)) return true;
  const std::string key = NextWord(line, 1);
  const std::string value = NextWord(line, 2);
  Numbers numbers(notANumber);
  if (key == "QUIET") config.quietMode = true;
  if (key == "FORCECOM" || key == "COMPORT") numbers.Set(config.comPort, value);
  if (key == "COLOR") config.colorMonitor = true;
  if (key == "MONO") config.colorMonitor = false;
  // `value` is a single upper-cased word, so "van der berg" leaves "VAN". A missing value stores
  // an empty name.
  if (key == "SYSOPFIRST") config.sysopFirstName = value.substr(0, 30);
  if (key == "SYSOPLAST") config.sysopLastName = value.substr(0, 30);
  if (key == "BBSNAME") config.boardName = value.substr(0, 70);
  // BBSTYPE without a value fails too, because an empty word matches no name.
  if (key == "BBSTYPE" && !ParseBbsType(value, config.bbsType)) return false;
  // STATUS needs its value spelled out, unlike UTF8 below, where the bare key means on.
  if (key == "STATUS") {
    if (value == "OFF") config.statusLine = false;
    else if (value == "ON") config.statusLine = true;
    else return false;
  }
  if (key == "MAXTIME") numbers.Set(config.maxTime, value);
  if (key == "INTERNAL") config.useFossil = false;
  if (key == "STARFORE") numbers.Set(config.statusColor, value);
  if (key == "STATBACK") numbers.Set(config.statusBackground, value);
  if (key == "FOREGROUND") numbers.Set(config.defaultColor, value);
  if (key == "BACKGROUND") numbers.Set(config.defaultBackground, value);
  if (key == "FILTERALLOW") config.filterAllowed = true;
  if (key == "COLOR1") config.color1 = true;
  if (key == "43LINE") config.tallScreen = true;
  // Remap keys are the ones that use a third word: the entry to change comes first, then its new
  // value.
  if (key == "REMAPFORE") numbers.Remap(config.foregroundRemap, value, NextWord(line, 3));
  if (key == "REMAPBACK") numbers.Remap(config.backgroundRemap, value, NextWord(line, 3));
  if (key == "SOUNDBLASTER") config.soundBlaster = true;
  // A device path is case-sensitive on Linux, so it is kept as written.
  if (key == "COMDEVICE") config.comDevice = std::string(RawWord(line, 2));
  if (key == "KEEPSPEED") config.keepLineSpeed = true;
  if (key == "IDLELIMIT") numbers.Set(config.idleLimit, value);
  if (key == "UTF8") {
    if (value == "ON" || value.empty()) config.utf8 = Utf8Mode::kOn;
    else if (value == "OFF") config.utf8 = Utf8Mode::kOff;
    else if (value == "AUTO") config.utf8 = Utf8Mode::kAuto;
    else return false;
  }
  // SBINT and SBADDR belong to a sound card this kit does not drive; like the game's
  // own keys they fall through unused.
  return true;
}

}  // namespace doorkit
