// league: the league table as this board keeps it in LEAGUE.VTL.
#include "admin/command_context.h"
#include "admin/display_text.h"
#include "admin/game_files.h"
#include "store/game_config.h"
#include "store/league_table.h"

namespace admin {

// Prints the league standings as text, and refuses when the directory is turned down or the
// configuration names no league. Boards come ranked and numbered from 1, then the leading captains
// if there are any, and last the day and date of each board's scores in the same ranked order. A
// table without boards ends early with a short message and still counts as success.
int LeagueCommand(const Context& c) {
  if (!c.line.words.empty()) return c.Usage("league takes no arguments");
  if (auto refusal = RefuseDirectory(c.directory(), false)) return c.Refuse(*refusal);
  const store::GameConfig config = store::ReadGameConfigQuietly(c.directory());
  if (config.league.empty()) return c.Refuse("this board plays in no league (GAME.CTL has no LEAGUE)");
  const store::LeagueTable table = store::ReadLeagueTable(c.directory());
  c.out << "The " << Utf8FromCp437(config.league) << " league\n";
  if (table.boards.empty()) {
    c.out << "No board has sent a score yet.\n";
    return kOk;
  }
  const auto ranked = store::RankedBoards(table);
  c.out << '\n' << store::kLeagueBoardHeader << '\n' << store::kLeagueBoardUnderline << '\n';
  int rank = 0;
  for (const store::LeagueScore* score : ranked) c.out << Utf8FromCp437(store::LeagueBoardRow(++rank, *score)) << '\n';
  if (const auto leaders = store::LeadingCaptains(table); !leaders.empty()) {
    c.out << '\n' << store::kLeagueCaptainHeader << '\n' << store::kLeagueCaptainUnderline << '\n';
    // Captains get a numbering of their own: the counter goes back to 0 because the row call
    // raises it before use.
    rank = 0;
    for (const store::LeadingCaptain& leader : leaders)
      c.out << Utf8FromCp437(store::LeagueCaptainRow(++rank, leader)) << '\n';
  }
  // When each board last sent: the first sign of a board about to drop off.
  c.out << "\nLast scores (the league area read up to message " << table.lastRead << "):\n";
  for (const store::LeagueScore* score : ranked) {
    std::string board = score->board;
    // Both pads and cuts, to keep the day column straight: a name of 5 bytes gains 7 spaces, one
    // of 15 loses its last 3.
    board.resize(12, ' ');
    c.out << "    " << board << "  day " << score->day << " of " << score->date << '\n';
  }
  return kOk;
}

}  // namespace admin
