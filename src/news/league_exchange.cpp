/*
 * Keeps this board's table of league scores current from the echo area and shows it to a caller.
 * UpdateLeagueTable does one round under a single lock: it loads the table, applies the caller's
 * change, takes the unread messages, drops silent boards and saves. TakeArrivals turns each stored
 * message into plain lines for ReadScoreMessage, and Take decides whether the result enters the
 * table. The table's lastRead carries the reading position from one round to the next.
 * ShowLeagueTable runs a round first and then reads the saved file.
 */
#include "news/league_exchange.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "comms/message_base.h"
#include "doorkit/door.h"
#include "doorkit/event_log.h"
#include "doorkit/program_end.h"
#include "news/league_message.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace news {
namespace {

// A caller waits at most this long for a daily run or another node updating the table.
constexpr int kLockWaitMs = 2000;

void Log(visit::Game& g, const std::string& text) { g.door.log().Write("league: " + text); }

std::string Described(const store::LeagueScore& score) {
  return score.board + " (day " + std::to_string(score.day) + " of " + score.date + ")";
}

// The score message `n`, or why it is not taken.
void Take(visit::Game& g, store::LeagueTable& table, int n, const ReceivedScore& received) {
  const std::string message = "score message " + std::to_string(n);
  const std::string& own = g.config.leagueBoard;
  // The first two results are ordinary traffic in a shared area and pass without a log line; a
  // score that fails its check is logged.
  switch (received.check) {
    case ScoreCheck::kNotAScore:
    case ScoreCheck::kOtherLeague:
      return;
    case ScoreCheck::kForged:
      // The board's name is only what the message claims, since the signature failed. A question
      // mark stands in when no valid name was found.
      Log(g, message + " from " + (received.score.board.empty() ? "?" : received.score.board) +
                 " dropped: its HMAC does not verify");
      return;
    case ScoreCheck::kMalformed:
      Log(g, message + " dropped: signed, but not a score that can be read");
      return;
    case ScoreCheck::kGood:
      break;
  }
  const store::LeagueScore& score = received.score;
  // Our own scores come back with the echo; ours is put in the table when it is made.
  if (score.board == own) return;
  // A board has at most one row, so a newer score replaces the old one in place. With day 2 of
  // AWAY in the table, its day 1 arriving late is dropped, and so is a second copy of day 2.
  store::LeagueScore* known = table.Find(score.board);
  if (known != nullptr && !score.IsNewerThan(*known)) {
    Log(g, message + " from " + Described(score) + " dropped: not newer than its last, day " +
               std::to_string(known->day) + " of " + known->date);
  } else if (known != nullptr) {
    *known = score;
  } else if (table.boards.size() >= store::kLeagueBoards) {
    // Only a board new to the table can be turned away for lack of room; known boards were dealt
    // with above.
    Log(g, message + " from " + score.board + " dropped: the table already holds " +
               std::to_string(store::kLeagueBoards) + " boards");
  } else {
    table.boards.push_back(score);
  }
}

void TakeArrivals(visit::Game& g, store::LeagueTable& table) {
  const store::GameConfig& c = g.config;
  // Without an area or a key nothing is read and lastRead stays as it was, but the rest of the
  // round still runs.
  if (c.leagueArea.empty() || c.leagueKey.empty()) return;
  try {
    const auto area = comms::OpenMessageBase(comms::MessageFormat::kFido, c.leagueArea, g.store.nodeNumber());
    const int highest = area->HighestMessage();
    // An area renumbered by its sysop starts again from its first message.
    if (highest < table.lastRead) table.lastRead = 0;
    std::vector<std::string> lines;
    // Starting at the later of the two skips numbers that are gone from the area: with lastRead 3
    // and a first message 20, reading begins at 20. When lastRead equals highest the loop does not
    // run.
    for (int n = std::max(table.lastRead + 1, area->FirstMessage()); n <= highest; ++n) {
      comms::MessageRecord m;
      area->ReadMessage(n, m);
      if (m.IsDeleted()) continue;
      lines.assign(m.lines.begin(), m.lines.begin() + m.lineCount);
      // ReadScoreMessage compares the title exactly and Sign adds a carriage return of its own, so
      // one left on the line would keep a score from being recognised.
      for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();
      Take(g, table, n, ReadScoreMessage(lines, c.league, c.leagueKey));
    }
    // Set only after the whole loop. If a read fails on the way, the scores taken so far stay in
    // the table and the same messages are read again next time.
    table.lastRead = highest;
  } catch (const doorkit::FatalFileError& e) {
    Log(g, "the league area cannot be read: " + e.file() + ": " + std::strerror(e.error()));
  }
}

}  // namespace

std::string LeagueDateText(const doorkit::DateTime& t) {
  // The clamps hold each field to its width, so the text is always 19 characters and fits the
  // buffer even when the clock gives odd values.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", std::clamp(t.year, 0, 9999),
                std::clamp(t.month, 1, 12), std::clamp(t.day, 1, 31), std::clamp(t.hour, 0, 23),
                std::clamp(t.minute, 0, 59), std::clamp(t.second, 0, 59));
  return text;
}

bool UpdateLeagueTable(visit::Game& g, const std::function<void(store::LeagueTable&)>& change) {
  const std::string& directory = g.store.directory();
  try {
    // Held until the try block ends, so it covers reading, changing and writing. Otherwise two
    // nodes could load the same table and the later write would undo the earlier one.
    const auto lock = store::LeagueLock::Acquire(directory, kLockWaitMs);
    if (!lock) return false;
    store::LeagueTable table = store::ReadLeagueTable(directory);
    // Runs before the arrivals, so a row it adds cannot be shut out by new boards filling the
    // table.
    if (change) change(table);
    TakeArrivals(g, table);
    // Comes after the arrivals: a board that was nearly out stays if a fresh score has just come
    // in, and a score that is already too old on arrival goes out again in the same round.
    for (const std::string& board : table.DropSilent(LeagueDateText(g.door.clock().Now()), g.config.leagueBoard))
      Log(g, "board " + board + " left the table: no score for " + std::to_string(store::kLeagueDropDays) +
                 " days");
    store::WriteLeagueTable(directory, table);
    return true;
  } catch (const doorkit::FatalFileError& e) {
    Log(g, e.file() + ": cannot " + e.operation() + ": " + std::strerror(e.error()));
    return false;
  }
}

void ShowLeagueTable(visit::Game& g) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<League Table>");
  // The result is not needed: if the lock stayed taken, the caller sees the table as the last
  // finished round left it.
  UpdateLeagueTable(g);
  const store::LeagueTable table = store::ReadLeagueTable(g.store.directory());
  door.SetColor(10);
  door.WriteLine("");
  door.WriteLine("The " + g.config.league + " league");
  if (table.boards.empty()) {
    door.SetColor(7);
    door.WriteLine("No board has sent a score yet.");
    door.SetColor(door.DefaultColor());
    return;
  }
  door.SetColor(2);
  door.WriteLine("");
  door.WriteLine(store::kLeagueBoardHeader);
  door.WriteLine(store::kLeagueBoardUnderline);
  door.SetColor(15);
  int rank = 0;
  for (const store::LeagueScore* score : store::RankedBoards(table)) door.WriteLine(store::LeagueBoardRow(++rank, *score));
  const auto leaders = store::LeadingCaptains(table);
  if (!leaders.empty()) {
    door.SetColor(2);
    door.WriteLine("");
    door.WriteLine(store::kLeagueCaptainHeader);
    door.WriteLine(store::kLeagueCaptainUnderline);
    door.SetColor(15);
    // The captains are ranked on their own, starting again from 1.
    rank = 0;
    for (const store::LeadingCaptain& leader : leaders) door.WriteLine(store::LeagueCaptainRow(++rank, leader));
  }
  door.SetColor(7);
  door.WriteLine("");
  door.WriteLine("A board that sends no score for " + std::to_string(store::kLeagueDropDays) +
                 " days drops off.");
  door.SetColor(door.DefaultColor());
}

}  // namespace news
