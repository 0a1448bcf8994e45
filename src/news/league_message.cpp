/*
 * Writes and reads the signed text form of a league score. ScoreMessageLines lays the fields out
 * in a fixed order and appends an HMAC over all of them. ReadScoreMessage finds the title and HMAC
 * lines among whatever surrounds them, then checks the league's name, the signature and the
 * fields, in that order, and stops at the first that fails. Both directions share Sign and the
 * labels, so a change to either affects what other boards can read. ParseBody runs only on text
 * whose signature has verified.
 */
#include "news/league_message.h"

#include <sodium.h>

#include <array>
#include <optional>

namespace news {
namespace {

// Each label includes its colon and blank, as After cuts off exactly this text. Boards whose
// labels differ cannot read each other's scores.
constexpr std::string_view kLeague = "League: ";
constexpr std::string_view kBoard = "Board: ";
constexpr std::string_view kDay = "Day: ";
constexpr std::string_view kDate = "Date: ";
constexpr std::string_view kPlayers = "Players: ";
constexpr std::string_view kColonies = "Colonies: ";
constexpr std::string_view kWorth = "Worth: ";
constexpr std::string_view kCaptain = "Captain: ";
constexpr std::string_view kHmac = "HMAC-SHA256: ";

using Digest = std::array<unsigned char, crypto_auth_hmacsha256_BYTES>;

// Over every line from the title up to the HMAC line, each ended by a carriage return,
// as the lines stand in the stored message.
Digest Sign(const std::vector<std::string>& lines, std::size_t first, std::size_t end,
            std::string_view key) {
  if (sodium_init() < 0) std::abort();  // no entropy source: nothing could run safely
  crypto_auth_hmacsha256_state state;
  // The init, update and final calls take a key of any length; the one-call form in libsodium
  // wants exactly 32 bytes.
  crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()), key.size());
  for (std::size_t i = first; i < end; ++i) {
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(lines[i].data()),
                                  lines[i].size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>("\r"), 1);
  }
  Digest digest{};
  crypto_auth_hmacsha256_final(&state, digest.data());
  // The state is derived from the shared key, so it is wiped before the stack space is given up.
  sodium_memzero(&state, sizeof state);
  return digest;
}

std::string Hex(const Digest& digest) {
  // Two digits for each byte and one more place for the zero that sodium_bin2hex writes at the
  // end; the returned string leaves that zero out.
  std::array<char, crypto_auth_hmacsha256_BYTES * 2 + 1> text{};
  sodium_bin2hex(text.data(), text.size(), digest.data(), digest.size());
  return std::string(text.data(), digest.size() * 2);
}

bool Verifies(const Digest& expected, std::string_view hex) {
  Digest given{};
  std::size_t length = 0;
  // Exactly 64 hex digits must decode to 32 bytes. A short value such as 00 is refused here,
  // before any bytes are compared.
  if (hex.size() != given.size() * 2 ||
      sodium_hex2bin(given.data(), given.size(), hex.data(), hex.size(), nullptr, &length, nullptr) != 0 ||
      length != given.size())
    return false;
  // Compares all 32 bytes in constant time, so the duration does not tell how many of them
  // matched. Zero means equal.
  return crypto_verify_32(expected.data(), given.data()) == 0;
}

// An empty result means the label was there with nothing after it; nullopt means the line is a
// different one.
std::optional<std::string_view> After(std::string_view line, std::string_view label) {
  if (!line.starts_with(label)) return std::nullopt;
  return line.substr(label.size());
}

std::optional<store::Comp> NumberAfter(std::string_view line, std::string_view label) {
  const auto text = After(line, label);
  return text ? store::ParseLeagueNumber(*text) : std::nullopt;
}

// An empty string stands for a name that is not allowed, and ParseBody refuses the score on it.
std::string BoardNamed(std::string_view text) { return store::IsBoardName(text) ? std::string(text) : ""; }

// The fields of a signed body (lines[first] is the title, lines[end] the HMAC line).
bool ParseBody(const std::vector<std::string>& lines, std::size_t first, std::size_t end,
               store::LeagueScore& score) {
  // The title and seven fields make 8 lines, the least a score can have. With one captain the HMAC
  // line is at first + 9, so the difference is 9. The league's line at first + 1 was already
  // checked by ReadScoreMessage.
  if (end - first < 8) return false;
  const auto board = After(lines[first + 2], kBoard);
  const auto day = NumberAfter(lines[first + 3], kDay);
  const auto date = After(lines[first + 4], kDate);
  const auto players = NumberAfter(lines[first + 5], kPlayers);
  const auto colonies = NumberAfter(lines[first + 6], kColonies);
  const auto worth = NumberAfter(lines[first + 7], kWorth);
  if (!board || !day || !date || !players || !colonies || !worth) return false;
  score.board = BoardNamed(*board);
  score.date = std::string(*date);
  if (score.board.empty() || !store::IsLeagueDate(score.date) || *day < 1) return false;
  score.day = *day;
  score.players = *players;
  score.colonies = *colonies;
  score.worth = *worth;
  for (std::size_t i = first + 8; i < end; ++i) {
    const auto captain = After(lines[i], kCaptain);
    if (!captain || score.captains.size() >= store::kScoreCaptains) return false;
    // Only the first blank divides the line, so a name may contain blanks: 9000 Alma One gives the
    // worth 9000 and the name Alma One.
    const std::size_t blank = captain->find(' ');
    if (blank == std::string_view::npos) return false;
    const auto captainWorth = store::ParseLeagueNumber(captain->substr(0, blank));
    const std::string_view name = captain->substr(blank + 1);
    if (!captainWorth || !store::IsCaptainName(name)) return false;
    score.captains.push_back({*captainWorth, std::string(name)});
  }
  return true;
}

}  // namespace

std::vector<std::string> ScoreMessageLines(std::string_view league, const store::LeagueScore& score,
                                           std::string_view key) {
  std::vector<std::string> lines = {
      kScoreTitle,
      std::string(kLeague) + std::string(league),
      std::string(kBoard) + score.board,
      std::string(kDay) + std::to_string(score.day),
      std::string(kDate) + score.date,
      std::string(kPlayers) + std::to_string(score.players),
      std::string(kColonies) + std::to_string(score.colonies),
      std::string(kWorth) + std::to_string(score.worth),
  };
  for (const store::LeagueCaptain& captain : score.captains)
    lines.push_back(std::string(kCaptain) + std::to_string(captain.worth) + " " + captain.name);
  lines.push_back(std::string(kHmac) + Hex(Sign(lines, 0, lines.size(), key)));
  return lines;
}

ReceivedScore ReadScoreMessage(const std::vector<std::string>& lines, std::string_view league,
                               std::string_view key) {
  ReceivedScore received;
  std::size_t first = 0;
  while (first < lines.size() && lines[first] != kScoreTitle) ++first;
  std::size_t end = first;
  while (end < lines.size() && !lines[end].starts_with(kHmac)) ++end;
  // Also reached without a title, as both positions then stand at the end. A title with no HMAC
  // line after it counts as other traffic too.
  if (end >= lines.size()) return received;
  // Filled in before the signature is checked so that a refused message can still be logged with
  // the name it gives.
  if (first + 2 < end)
    if (const auto board = After(lines[first + 2], kBoard)) received.score.board = BoardNamed(*board);
  // Checked before the signature because another league signs with its own key, and its scores
  // would otherwise be reported as forged.
  const auto named = first + 1 < end ? After(lines[first + 1], kLeague) : std::nullopt;
  if (!named || *named != league) {
    received.check = ScoreCheck::kOtherLeague;
    return received;
  }
  // Only the lines from the title up to the HMAC line are signed, so what the mail software adds
  // before or after them does no harm.
  if (!Verifies(Sign(lines, first, end, key), After(lines[end], kHmac).value_or(""))) {
    received.check = ScoreCheck::kForged;
    return received;
  }
  // Parsed into a separate score, so a body that fails halfway leaves nothing in the result but
  // the board's name.
  store::LeagueScore score;
  if (!ParseBody(lines, first, end, score)) {
    received.check = ScoreCheck::kMalformed;
    return received;
  }
  received.check = ScoreCheck::kGood;
  received.score = std::move(score);
  return received;
}

}  // namespace news
