#include "store/game_config.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <limits>
#include <vector>

#include "doorkit/clock.h"
#include "doorkit/door.h"
#include "doorkit/program_end.h"
#include "doorkit/text_helpers.h"
#include "store/game_text.h"

namespace store {

namespace {

struct Word {
  std::string_view text;
  std::size_t end = 0;  // position just past the word in the line
};

// The first three blank-separated words; a tab belongs to a word, as in the kit's reader.
std::vector<Word> SplitWords(std::string_view line) {
  std::vector<Word> words;
  std::size_t pos = 0;
  while (words.size() < 3) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string_view::npos) break;
    std::size_t end = line.find_first_of(" \t", pos);
    if (end == std::string_view::npos) end = line.size();
    words.push_back({line.substr(pos, end - pos), end});
    pos = end;
  }
  return words;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number: optional sign, digits with an optional fraction, an optional
// exponent. Anything else (a word like "lots", "1,5", "12k") reads as 0, as numbers
// typed at the game's prompts do; the sysop gets no error for these keys.
Comp ReadDecimal(std::string_view word) {
  std::string_view body = word;
  if (!body.empty() && body.front() == '+') body.remove_prefix(1);
  std::size_t i = (!body.empty() && body.front() == '-') ? 1 : 0;
  std::size_t digits = 0;
  while (i < body.size() && IsDigit(body[i])) ++i, ++digits;
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && IsDigit(body[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < body.size() && (body[i] == 'E' || body[i] == 'e')) {
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < body.size() && IsDigit(body[i])) ++i;
    if (i == exponentStart) return 0;
  }
  if (i != body.size()) return 0;
  // Read with the comps' full 64-bit precision, so every whole comp reads exactly.
  long double value = 0;
  const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Far beyond any sensible setting; keep the sign and let the rounding saturate.
    value = body.front() == '-' ? -std::numeric_limits<long double>::max()
                                : std::numeric_limits<long double>::max();
  } else if (result.ec != std::errc()) {
    return 0;
  }
  return RoundComp(value);
}

// A decimal integer (optional sign and digits). Not a number reads as 0; a huge one
// saturates, so it is reported as out of range rather than wrapping into it.
long long ReadDecimalInteger(std::string_view word) {
  std::string_view body = word;
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (body.empty()) return 0;
  long long value = 0;
  for (char c : body) {
    if (!IsDigit(c)) return 0;
    if (value < 1'000'000'000) value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

// The rest of the line after the key, as ORIGIN takes it.
std::string RestOfLine(std::string_view line, std::size_t keyEnd) {
  const std::size_t start = line.find_first_not_of(" \t", keyEnd);
  return start == std::string_view::npos ? "" : std::string(line.substr(start));
}

std::string InGameDirectory(const std::string& gameDirectory, std::string path) {
  if (gameDirectory.empty() || gameDirectory == "." || (!path.empty() && path.front() == '/'))
    return path;
  std::string joined = gameDirectory;
  if (joined.back() != '/') joined += '/';
  return joined + path;
}

// DOS-style paths work too: either separator, kept with "/". The case is kept, since
// Linux paths are case-sensitive.
void SetMessagePath(GameConfig& config, std::string_view value,
                    const std::string& gameDirectory) {
  std::string path(value);
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.back() != '/') path += '/';
  config.messagePath = InGameDirectory(gameDirectory, path);
  config.messageDir = config.messagePath;
  if (config.messageDir.size() > 1) config.messageDir.pop_back();
}

[[noreturn]] void Stop(doorkit::Door& door, const std::string& report) {
  door.KitStop(report, 1, 2000);
}

}  // namespace

GameConfig DefaultGameConfig(const std::string& gameDirectory) {
  GameConfig config;
  SetMessagePath(config, "message", gameDirectory);
  return config;
}

bool ApplyGameConfigLine(GameConfig& config, std::string_view line,
                         const std::string& gameDirectory) {
  if (line.empty() || line[0] == ';' || (line.size() > 1 && line[1] == ';')) return true;
  const std::vector<Word> words = SplitWords(line);
  if (words.empty()) return true;
  const std::string key = doorkit::UpperCase(words[0].text);
  const std::string_view value = words.size() > 1 ? words[1].text : std::string_view();

  if (key == "MAXNODES") {
    const long long nodes = ReadDecimalInteger(value);
    if (nodes < 0 || nodes > 8) return false;
    config.maxNodes = static_cast<int>(nodes);
  } else if (key == "STARTENERGY") {
    config.startEnergy = ReadDecimal(value);
  } else if (key == "STARTPROPES") {
    config.startProbes = ReadDecimal(value);
  } else if (key == "STARTMONEY") {
    config.startMoney = ReadDecimal(value);
  } else if (key == "COSTOFPROBE") {
    config.probeCost = ReadDecimal(value);
  } else if (key == "COSTOFPHOTON") {
    config.torpedoCost = ReadDecimal(value);
  } else if (key == "COSTOFDRONE") {
    config.droneCost = ReadDecimal(value);
  } else if (key == "MSGPATH") {
    // Without a value the message area would become the root folder; keep the old one.
    if (!value.empty()) SetMessagePath(config, value, gameDirectory);
  } else if (key == "FIDOFORMAT") {
    config.fidoFormat = true;
  } else if (key == "ORIGIN") {
    config.originLine = RestOfLine(line, words[0].end);
  } else if (key == "MONEYPASSWORD") {
    config.moneyPassword = std::string(value);
  } else if (key == "LEAGUE") {
    config.league = RestOfLine(line, words[0].end);
    while (!config.league.empty() && (config.league.back() == ' ' || config.league.back() == '\t'))
      config.league.pop_back();
    if (config.league.size() > kLeagueNameLength) config.league.resize(kLeagueNameLength);
  } else if (key == "LEAGUEBOARD") {
    config.leagueBoard = doorkit::UpperCase(value.substr(0, kLeagueBoardLength));
  } else if (key == "LEAGUEAREA") {
    std::string path(value);
    for (char& c : path)
      if (c == '\\') c = '/';
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    config.leagueArea = path.empty() ? path : InGameDirectory(gameDirectory, path);
  } else if (key == "LEAGUEKEY") {
    config.leagueKey = std::string(value);
  } else if (key == "SYNC") {
    config.sync = doorkit::UpperCase(value) == "ON";
  } else if (key == "LOCKWAIT" || key == "MAINTWAIT") {
    const long long seconds = std::clamp<long long>(ReadDecimalInteger(value), 0, 3600);
    (key == "LOCKWAIT" ? config.lockWaitSeconds : config.maintWaitSeconds) = static_cast<int>(seconds);
  }
  return true;
}

GameConfig ReadGameConfig(doorkit::Door& door, const std::string& path,
                          const std::string& displayName, const std::string& gameDirectory) {
  ShowProgress(door, "Loading configuration file, " + displayName);
  GameConfig config = DefaultGameConfig(gameDirectory);

  const auto lines = ReadTextLines(path);
  if (!lines) {
    const int error = errno;
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored))
      throw doorkit::FatalFileError(path, "open", error);
    door.LocalWriteLine("\a\a\aConfiguration file, " + displayName + ", is missing!\a\a\a");
    Stop(door, "Configuration file, " + displayName + ", is missing!");
  }
  for (const std::string& line : *lines) {
    if (ApplyGameConfigLine(config, line, gameDirectory)) continue;
    door.LocalWriteLine("\a\a\a\a\a");
    door.LocalWriteLine("Invalid Parameter, " + line);
    door.LocalWriteLine("\a\a\a\a\a");
    Stop(door, displayName + ": Invalid Parameter, " + line);
  }
  return config;
}

GameConfig ReadGameConfigQuietly(const std::string& gameDirectory) {
  GameConfig config = DefaultGameConfig(gameDirectory);
  if (const auto lines = ReadTextLines(gameDirectory + "/GAME.CTL"))
    for (const std::string& line : *lines) ApplyGameConfigLine(config, line, gameDirectory);
  return config;
}

}  // namespace store
