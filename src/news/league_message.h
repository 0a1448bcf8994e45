#pragma once
// The score message a board sends to the league's echo area each day: a plain-text body
// anyone reading the echo can follow, signed with an HMAC-SHA256 under the league's
// shared key (the layout is in docs/league.md).
#include <string>
#include <string_view>
#include <vector>

#include "store/league_table.h"

namespace news {

inline constexpr const char* kScoreTitle = "Vantrel II league score";

// The body's lines without line ends, from the title to the HMAC line.
std::vector<std::string> ScoreMessageLines(std::string_view league, const store::LeagueScore& score,
                                           std::string_view key);

enum class ScoreCheck {
  kNotAScore,    // no score message at all: other traffic in the echo
  kOtherLeague,  // a score of another league sharing the area
  kForged,       // its HMAC does not verify under our key
  kMalformed,    // signed, but its lines do not make a score
  kGood,
};

struct ReceivedScore {
  ScoreCheck check = ScoreCheck::kNotAScore;
  store::LeagueScore score;  // with kGood; the board (when it was named) otherwise
};

// The lines of a received message (kludges, tear and origin lines may surround the body).
ReceivedScore ReadScoreMessage(const std::vector<std::string>& lines, std::string_view league,
                               std::string_view key);

}  // namespace news
