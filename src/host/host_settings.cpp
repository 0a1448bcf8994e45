// HOST.CTL: one key and its value per line, as in GAME.CTL.
#include "host/host_settings.h"

#include <arpa/inet.h>

#include <charconv>
#include <filesystem>
#include <fstream>

#include "doorkit/control_file.h"
#include "doorkit/text_helpers.h"
#include "host/daily_run.h"

namespace host {

namespace {

// The value as written (case kept): everything after the key, blanks trimmed.
std::string RawValue(std::string_view line) {
  // Three scans step over leading blanks, the key and the blanks behind it, so `BOARDNAME The
  // Quiet Moon` yields `The Quiet Moon` with its inner blanks untouched.
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  while (i < line.size() && line[i] != ' ') ++i;
  while (i < line.size() && line[i] == ' ') ++i;
  // A line that holds just the key leaves `i` at line.size(), where substr gives an empty view;
  // callers take that as a missing value.
  std::string_view rest = line.substr(i);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
  return std::string(rest);
}

// The whole text must be the number: from_chars accepts no leading blank or plus sign, and the
// test on `end` refuses `30x`. Empty text and values too large for an int come back through `ec`.
// `out` is written only on success, so a refused line leaves the setting as it was.
bool ReadNumber(const std::string& text, int low, int high, int& out) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

// The ranges are spelled out, so the answer does not hang on the locale and bytes from 0x80 up are
// refused. `A-B` fails on its hyphen, `ABCDEFGHI` on its ninth letter.
bool IsTag(const std::string& tag) {
  if (tag.empty() || tag.size() > kMaxBoardTag) return false;
  for (const char c : tag)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// RLOGINALLOW <address> <tag> [RFC1282 | PASSWORDFIRST]
bool ApplyRloginBoard(HostSettings& settings, std::string_view line, std::string& error) {
  // words[0] is the key itself, which puts the address at 1, the tag at 2 and the optional order
  // at 3.
  std::vector<std::string> words;
  for (std::size_t i = 0; i < line.size();) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    // Trailing blanks would otherwise add an empty word and upset the count below.
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  const std::string order = words.size() > 3 ? doorkit::UpperCase(words[3]) : "RFC1282";
  // The count is tested first, because words[1] and words[2] exist only when there are at least
  // three words.
  if (words.size() < 3 || words.size() > 4 || !IsNumericAddress(words[1]) || !IsTag(words[2]) ||
      (order != "RFC1282" && order != "PASSWORDFIRST")) {
    error = "RLOGINALLOW takes a numeric address, the board's tag (1 to 8 letters or digits) and perhaps "
            "RFC1282 or PASSWORDFIRST";
    return false;
  }
  // The address is kept as typed, since FindRloginBoard compares it as text.
  settings.rloginAllow.push_back(RloginBoard{words[1], doorkit::UpperCase(words[2]), order == "PASSWORDFIRST"});
  return true;
}

// GAME <code> <directory> <title>; the title is the rest of the line.
bool ApplyGame(HostSettings& settings, std::string_view line, std::string& error) {
  std::vector<std::string> words;
  std::size_t i = 0;
  // Splitting stops after the key, the code and the directory, so the title keeps its own blanks:
  // `GAME rim games/rim  The Outer Rim ` ends as RIM, games/rim and `The Outer Rim`.
  while (words.size() < 3 && i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  while (i < line.size() && line[i] == ' ') ++i;
  std::string_view title = line.substr(i);
  while (!title.empty() && (title.back() == ' ' || title.back() == '\t')) title.remove_suffix(1);
  if (words.size() < 3 || !IsTag(words[1]) || title.empty()) {
    error = "GAME takes a code (1 to 8 letters or digits), a directory and a title";
    return false;
  }
  // Upper case comes before the comparison, so `rim` and `Rim` count as the same code and the
  // second line is refused.
  const std::string code = doorkit::UpperCase(words[1]);
  for (const GameEntry& game : settings.games) {
    if (game.code == code) {
      error = "GAME " + code + " is listed twice";
      return false;
    }
  }
  settings.games.push_back(GameEntry{code, words[2], std::string(title)});
  return true;
}

}  // namespace

// Addresses match as text: `::1` does not find an entry written `0:0:0:0:0:0:0:1`. The pointer
// leads into settings.rloginAllow and is good only while that object lives and its list is
// unchanged.
const RloginBoard* FindRloginBoard(const HostSettings& settings, const std::string& address) {
  for (const RloginBoard& board : settings.rloginAllow)
    if (board.address == address) return &board;
  return nullptr;
}

bool IsNumericAddress(const std::string& address) {
  // Sixteen bytes hold an IPv6 address, the larger of the two forms. The bytes are dropped; just
  // the verdict counts, and since inet_pton looks up no names, `localhost` is refused.
  unsigned char buffer[16];
  return inet_pton(AF_INET, address.c_str(), buffer) == 1 || inet_pton(AF_INET6, address.c_str(), buffer) == 1;
}

bool IsWebOrigin(std::string_view origin) {
  std::string_view rest;
  // At most one scheme can match, as they differ at the fifth character. An origin with another
  // scheme, or with nothing after it, leaves `rest` empty and is refused below.
  for (const std::string_view scheme : {"http://", "https://"})
    if (origin.substr(0, scheme.size()) == scheme) rest = origin.substr(scheme.size());
  if (rest.empty()) return false;
  // Letters, digits, dots and hyphens, brackets around an IPv6 address, a colon
  // before the port: no path, user, query or blank.
  for (const char c : rest) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!plain && c != '.' && c != '-' && c != ':' && c != '[' && c != ']') return false;
  }
  return rest.front() != ':' && rest.front() != '.';
}

// Each table ties keys to fields of `settings`. The first table that knows the key decides the
// result, so a new key needs just one row, with its range if it is a number.
bool ApplyHostLine(HostSettings& settings, std::string_view line, std::string& error) {
  // Comments and blank lines count as applied, so ReadHostSettings can pass on each line as it
  // comes.
  if (doorkit::IsControlComment(line) || doorkit::WordCount(line) == 0) return true;
  const std::string key = doorkit::NextWord(line, 1);
  const std::string value = RawValue(line);
  struct AddressKey { const char* name; Endpoint* endpoint; };
  const AddressKey addressKeys[] = {
      {"TELNETADDRESS", &settings.telnet}, {"SSHADDRESS", &settings.ssh}, {"RLOGINADDRESS", &settings.rlogin},
      {"WEBADDRESS", &settings.web}};
  for (const AddressKey& k : addressKeys) {
    if (key != k.name) continue;
    if (!IsNumericAddress(value)) {
      error = "not a numeric address: " + value;
      return false;
    }
    // The port is left alone, so the address and port lines of one service may stand in either
    // order.
    k.endpoint->address = value;
    return true;
  }
  struct NumberKey { const char* name; int* target; int low; int high; };
  // Both bounds are inclusive. The ports start at 0 because that switches a service off, while
  // `CALLMINUTES 0` fails against its lower bound of 1.
  const NumberKey numberKeys[] = {
      {"TELNETPORT", &settings.telnet.port, 0, 65535}, {"SSHPORT", &settings.ssh.port, 0, 65535},
      {"RLOGINPORT", &settings.rlogin.port, 0, 65535}, {"WEBPORT", &settings.web.port, 0, 65535},
      {"CALLMINUTES", &settings.callMinutes, 1, 1440},
      {"MAXPERADDRESS", &settings.maxPerAddress, 1, 64}, {"MAXLOGINS", &settings.maxLogins, 1, 256},
      {"LOGINSECONDS", &settings.loginSeconds, 10, 3600},
      {"PENALTYSECONDS", &settings.penaltySeconds, 0, 3600}, {"PENALTYMAXSECONDS", &settings.penaltyMaxSeconds, 1, 86400},
      {"REGISTERPERHOUR", &settings.registrationsPerHour, 0, 1000},
      {"WRITESECONDS", &settings.writeSeconds, 1, 300}, {"DOORGRACESECONDS", &settings.doorGraceSeconds, 1, 300}};
  for (const NumberKey& k : numberKeys) {
    if (key != k.name) continue;
    if (!ReadNumber(value, k.low, k.high, *k.target)) {
      error = key + " takes a number from " + std::to_string(k.low) + " to " + std::to_string(k.high);
      return false;
    }
    return true;
  }
  struct TextKey { const char* name; std::string* target; };
  const TextKey textKeys[] = {{"ACCOUNTS", &settings.accountsFile}, {"SSHKEY", &settings.sshKeyFile},
                              {"LOGFILE", &settings.logFile},       {"NODEFOLDER", &settings.nodeFolder},
                              {"DOOR", &settings.doorProgram},      {"BOARDNAME", &settings.boardName}};
  for (const TextKey& k : textKeys) {
    if (key != k.name) continue;
    // A key without a value would otherwise wipe out the default with an empty string.
    if (value.empty()) {
      error = key + " needs a value";
      return false;
    }
    *k.target = value;
    return true;
  }
  if (key == "MAINTENANCE") return SetDailyTime(value, settings.maintenanceMinute, error);
  struct ListKey { const char* name; std::vector<std::string>* target; };
  const ListKey listKeys[] = {{"TRUSTPROXY", &settings.trustedProxies}, {"PENALTYEXEMPT", &settings.penaltyExempt}};
  for (const ListKey& k : listKeys) {
    if (key != k.name) continue;
    if (!IsNumericAddress(value)) {
      error = "not a numeric address: " + value;
      return false;
    }
    // These keys may be repeated, each line adding one address; a repeated number or text key
    // overwrites the value before it.
    k.target->push_back(value);
    return true;
  }
  if (key == "REGISTER") {
    const std::string word = doorkit::NextWord(line, 2);
    if (word != "ON" && word != "OFF") {
      error = "REGISTER takes ON or OFF";
      return false;
    }
    settings.registration = word == "ON";
    return true;
  }
  if (key == "RLOGINALLOW") return ApplyRloginBoard(settings, line, error);
  if (key == "GAME") return ApplyGame(settings, line, error);
  if (key == "WEBORIGIN") {
    if (!IsWebOrigin(value)) {
      error = "not an origin like https://game.example.org: " + value;
      return false;
    }
    settings.webOrigins.push_back(value);
    return true;
  }
  // An unknown key is an error rather than skipped, so a slip such as TELNETPROT is reported
  // instead of quietly leaving the default port.
  error = "unknown setting " + key;
  return false;
}

bool ReadHostSettings(const std::string& path, HostSettings& settings, std::string& error) {
  // Starting from the defaults keeps nothing of an earlier read: a key taken out of the file falls
  // back to its default.
  settings = HostSettings{};
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return true;
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) {
    error = path + ": cannot be opened";
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    // Binary mode keeps the CR of a CR LF ending, and it would otherwise become part of the value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string why;
    if (!ApplyHostLine(settings, line, why)) {
      // Reading stops at the first bad line, with the lines before it already applied; after
      // false, `settings` is half filled and not for use.
      error = path + " line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  return true;
}

}  // namespace host
