// Feeds arbitrary bytes to what a board reads from others: a score message from the
// league's echo area (lines split at carriage returns) and a LEAGUE.VTL. A score that is
// taken must keep the table's limits, and a table must read back as it was written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "news/league_message.h"
#include "store/league_table.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\r', start)) != std::string_view::npos; start = end + 1)
    lines.emplace_back(text.substr(start, end - start));
  lines.emplace_back(text.substr(start));
  // The key of the message below, so that signed inputs reach the body's parser.
  const news::ReceivedScore received = news::ReadScoreMessage(lines, "Outer Rim", "sesame");
  if (received.check == news::ScoreCheck::kGood) {
    const store::LeagueScore& s = received.score;
    Check(!s.board.empty() && s.board.size() <= 12 && store::IsLeagueDate(s.date));
    Check(s.captains.size() <= store::kScoreCaptains);
    for (const store::LeagueCaptain& c : s.captains) Check(!c.name.empty() && c.name.size() <= store::kCaptainNameLength);
    Check(news::ScoreMessageLines("Outer Rim", s, "sesame").size() == 9 + s.captains.size());
  }
  const store::LeagueTable table = store::ParseLeagueTable(text);
  Check(table.boards.size() <= store::kLeagueBoards);
  const std::string written = store::FormatLeagueTable(table);
  Check(store::FormatLeagueTable(store::ParseLeagueTable(written)) == written);
  for (const store::LeagueScore* score : store::RankedBoards(table)) (void)store::LeagueBoardRow(1, *score);
  return 0;
}
