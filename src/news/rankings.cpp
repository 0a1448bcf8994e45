/*
 * Works out what players with a ship and a position are worth and prints them as a ranking table.
 * RankPlayers first sums colony and port values by owner in one sweep, then scans the player
 * records and adds each owner's total to the captain's own worth. The resulting entries are sorted
 * through pointers and printed as percentages of a reference worth. PlayerWorth gives the same
 * figure for a single player, from totals its caller has collected beforehand.
 */
#include "news/rankings.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "news/report_table.h"
#include "store/captain_rankings.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"
#include "visit/sector_batch.h"

namespace news {
namespace {

constexpr std::size_t kNameLength = 25;
constexpr std::int16_t kHasShip = 1;

// The player number is kept beside the worth because ReferenceWorth must still tell humans from
// races after sorting.
struct Entry {
  int player = 0;
  Worth worth;
};

// Listed: a worth above 0, highest first, equal worths in player order. Pointers are
// sorted so the names stay where they are.
std::vector<const Entry*> Ranked(const std::vector<Entry>& entries) {
  // These point into entries, which must outlive the list and must not grow while it is in use.
  std::vector<const Entry*> ranked;
  ranked.reserve(entries.size());
  for (const Entry& e : entries)
    if (e.worth.worth > 0) ranked.push_back(&e);
  // Equal worths keep the order in which they were added, which is why the sort has to be stable.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Entry* a, const Entry* b) { return a->worth.worth > b->worth.worth; });
  return ranked;
}

// The best human player's worth; without one, the top entry's.
store::Comp ReferenceWorth(const std::vector<const Entry*>& ranked) {
  // The list is already sorted, so the first human met is the best one. With a race at 5000 above
  // a human at 1000 the reference is 1000, and the race ranks at 500 percent.
  for (const Entry* e : ranked)
    if (e->player <= store::kHumanPlayerCount) return e->worth.worth;
  // The 0 for an empty list is never divided by, since the table then has no rows.
  return ranked.empty() ? 0 : ranked.front()->worth.worth;
}

void AppendRightAligned(std::string& line, std::string_view text, std::size_t width) {
  // The test keeps the unsigned subtraction from wrapping; a text wider than the column is added
  // whole and pushes the row out.
  if (text.size() < width) line.append(width - text.size(), ' ');
  line += text;
}

void ShowTable(doorkit::Door& door, const std::vector<const Entry*>& ranked) {
  door.SetColor(13);
  door.WriteLine("Player rankings:           ");
  door.WriteLine("");
  door.SetColor(2);
  door.WriteLine("TM  Name                            Value        Rank (%)");
  door.WriteLine("==  ==============================  ===========  ========");
  door.SetColor(15);
  const long double reference = static_cast<long double>(ReferenceWorth(ranked));
  // One buffer for every row: the name filled to 36, then the two numbers right-aligned.
  std::string line;
  for (const Entry* e : ranked) {
    // 71500 against a reference of 143000 gives 50. The product is formed in long double so that
    // the factor of 100 cannot overflow the integer type, and the reference is above 0 because
    // Ranked admits nothing lower.
    const store::Comp rank =
        store::RoundComp(static_cast<long double>(e->worth.worth) * 100.0L / reference);
    line.assign("    ");
    line += e->worth.name;
    if (line.size() < 36) line.append(36 - line.size(), ' ');
    AppendRightAligned(line, visit::FormatNumber(e->worth.worth), 11);
    AppendRightAligned(line, visit::FormatNumber(rank), 10);
    door.WriteLine(line);
  }
  door.SetColor(door.DefaultColor());
  door.WriteLine("");
}

}  // namespace

ColonyTotals CollectColonyTotals(visit::Game& g) {
  ColonyTotals totals{};
  ForEachColonyValue(g.store, [&](int, const store::ColonyValueRecord& value) {
    // The owner is used as an array index, so a number outside the player range must be dropped
    // first.
    if (value.owner < 1 || value.owner > store::kPlayerCount) return;
    store::Comp& total = totals[static_cast<std::size_t>(value.owner)];
    total = store::AddComps(total, value.value);
  });
  return totals;
}

namespace {

// The worth of player n, placed on the map, whose record is `rec`.
Worth WorthOf(const visit::Game& g, int n, const store::PlayerRecord& rec,
              const ColonyTotals& colonyTotals) {
  // The position is not checked here: PlayerWorth and the scan filter in RankPlayers do that
  // before calling.
  if ((rec.shipFlags & kHasShip) == 0) return {};
  std::string name = doorkit::ProperName(rec.alias.str());
  if (name.size() > kNameLength) name.resize(kNameLength);
  return {store::CaptainWorth(rec, g.config.probeCost,
                              static_cast<long double>(colonyTotals[static_cast<std::size_t>(n)])),
          name};
}

}  // namespace

Worth PlayerWorth(visit::Game& g, int n, const ColonyTotals& colonyTotals) {
  if (g.store.PlayerSector(n) == 0) return {};
  store::PlayerRecord rec;
  g.store.ReadPlayer(n, rec);
  return WorthOf(g, n, rec, colonyTotals);
}

void RankPlayers(visit::Game& g) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Rank Players>");
  door.SetColor(door.DefaultColor());
  door.WriteLine("");
  door.WriteText("Calculating col/port values...\r");
  const ColonyTotals totals = CollectColonyTotals(g);
  // The progress texts end in a carriage return and are padded to 30 characters, the length of the
  // first, so each wipes out the one before.
  door.WriteText("Loading player values...      \r");
  std::vector<Entry> entries;
  entries.reserve(store::kPlayerCount);
  {
    // The inner block ends the batch before sorting and output begin.
    visit::PlayerSectorBatch batch(g.store);
    g.store.ScanPlayers(
        1, store::kPlayerCount,
        [&](int n, const store::PlayerRecord& rec) {
          Worth worth = WorthOf(g, n, rec, totals);
          // Negative worths get in here and are dropped later by Ranked.
          if (worth.worth != 0) entries.push_back({n, std::move(worth)});
        },
        [&g](int n) { return g.store.PlayerSector(n) != 0; });
  }
  door.WriteText("Sorting player values...      \r");
  ShowTable(door, Ranked(entries));
}

}  // namespace news
