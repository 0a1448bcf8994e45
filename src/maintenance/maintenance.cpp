/*
 * Drives the daily run for both entry points, which differ only in whether a second day on one
 * date is refused. Run takes the lock, loads the day's record and calls RunDay, which passes
 * through the stages for users, colonies, news and the closing work. The state in DailyRunFile is
 * shared by reference with the steps and saved after each stage, so a later start enters at the
 * stage where a killed one stopped. RunDay returns a summary line, which Run collects in the
 * outcome.
 */
#include "maintenance/maintenance.h"

#include <chrono>
#include <cstdio>

#include "doorkit/door.h"
#include "doorkit/event_log.h"
#include "maintenance/daily_run_file.h"
#include "maintenance/league_score.h"
#include "maintenance/maintenance_steps.h"
#include "maintenance/production_report.h"
#include "maintenance/worth_history_update.h"
#include "store/node_lock.h"
#include "store/store.h"
#include "visit/game.h"

namespace maintenance {
namespace {

std::string DateText(const doorkit::DateTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
  return text;
}

std::string TimeText(const doorkit::DateTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

bool SameDate(const doorkit::DateTime& a, const doorkit::DateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

int PlayersInUse(store::Store& s) {
  int players = 0;
  s.ScanPlayers(1, store::kPlayerCount, [&players](int, const store::PlayerRecord& rec) {
    if (rec.inUse == 1) ++players;
  });
  return players;
}

// One day, from where the last start left it; returns its summary line.
std::string RunDay(visit::Game& g, DailyRunFile& day) {
  doorkit::Door& door = g.door;
  const auto started = std::chrono::steady_clock::now();
  DailyRunState& state = day.state();
  door.ClearScreen();
  door.LocalSetColor(2);
  door.LocalWriteLine("Performing Maintenance");
  door.LocalWriteLine("----------------------");
  door.LocalSetColor(15);
  // Everything the run writes besides the records is made first: a run that cannot
  // finish stops with nothing credited twice at the rerun.
  ReportFile report(g.store);
  CheckLogFiles(g.store);
  if (state.stage == Stage::kNone) {
    door.log().Write("started");
    const doorkit::DateTime lastFinished = state.lastFinished;
    // Drops the sectors, totals and counts of the previous day; only lastFinished is carried over.
    state = DailyRunState{};
    state.stage = Stage::kUsers;
    state.dayStarted = door.clock().Now();
    state.lastFinished = lastFinished;
    // Saved before any player is touched, so a kill from here on is found as a day under way.
    day.Save();
  } else {
    door.log().Write("finishing the day begun " + DateText(state.dayStarted) + " " + TimeText(state.dayStarted));
  }
  // Called once a stage's work is done. The item has to go back to 0 because its meaning changes:
  // player 37 left in it would read as 37 colonies done.
  const auto next = [&](Stage stage) {
    state.stage = stage;
    state.item = 0;
    day.Save();
  };
  // Separate tests, not a chain of else: each stage falls through to the next, and a resumed day
  // skips those already behind it.
  if (state.stage == Stage::kUsers) {
    UpdateUsers(g, day);
    next(Stage::kColonyTotals);
  }
  if (state.stage == Stage::kColonyTotals || state.stage == Stage::kColonies) {
    UpdateColonies(g, report, day);
    next(Stage::kNews);
  }
  if (state.stage == Stage::kNews) {
    // Kept in the state and saved by next(), so a run resumed at kLast can still report it.
    state.newsLines = static_cast<int>(TrimLogs(g));
    next(Stage::kLast);
  }
  // Run again after a kill here: the worth history and the league score are the day's last.
  RecordWorthHistory(g);
  SendLeagueScore(g);
  // Set just before the last save, so the finishing time and kNone reach the file in the same
  // write.
  state.lastFinished = door.clock().Now();
  next(Stage::kNone);
  door.Flush();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  // Moving to kNone cleared only the stage and the item; the date, sectors and counts are still
  // those of the day just done. The milliseconds cover this start alone, not the part before a
  // kill.
  const std::string summary = "Daily run for " + DateText(state.dayStarted) + ": " +
                              std::to_string(PlayersInUse(g.store)) + " players, " +
                              std::to_string(state.sectors.size()) + " colonies, " + std::to_string(state.drones) +
                              " drones, news trimmed to " + std::to_string(state.newsLines) + " lines, " +
                              std::to_string(ms.count()) + " ms";
  door.log().Write(summary);
  return summary;
}

MaintenanceOutcome Run(visit::Game& g, bool oncePerDay) {
  MaintenanceOutcome outcome;
  // Held in this scope until Run returns, thus also through a second RunDay. It is taken before
  // DAILY.VTL is opened, so the state read is not one another run is changing.
  const auto lock = store::AcquireDailyRunLock(g.store.directory());
  if (!lock) {
    outcome.failure = "Maintenance is already running in this game directory.";
    g.door.LocalWriteLine(outcome.failure);
    g.door.Flush();
    return outcome;
  }
  DailyRunFile day(g.store);
  // A reference, so the test after RunDay sees the day just done.
  const DailyRunState& state = day.state();
  const doorkit::DateTime today = g.door.clock().Now();
  // Goes by the date the day was begun: one begun at 23:50 and finished after midnight does not
  // use up the new date. A day under way is not refused here, whatever its date.
  if (oncePerDay && state.stage == Stage::kNone && state.lastFinished.year != 0 &&
      SameDate(state.dayStarted, today)) {
    const std::string line = "The daily run already ran today, " + DateText(today) + ", at " +
                             TimeText(state.lastFinished) + "; /ONCE allows one a day.";
    g.door.log().Write(line);
    outcome.lines.push_back(line);
    return outcome;
  }
  outcome.lines.push_back(RunDay(g, day));
  // The day just finished was one a killed run began on an earlier date: today's is
  // still to come.
  if (oncePerDay && !SameDate(state.dayStarted, today)) outcome.lines.push_back(RunDay(g, day));
  return outcome;
}

}  // namespace

MaintenanceOutcome RunMaintenance(visit::Game& g) { return Run(g, false); }

MaintenanceOutcome RunMaintenanceOnce(visit::Game& g) { return Run(g, true); }

}  // namespace maintenance
