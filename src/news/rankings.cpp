#include "news/rankings.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "comms/node_table.h"
#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "equipment/numbers.h"
#include "news/report_table.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace news {
namespace {

constexpr std::size_t kNameLength = 25;
constexpr std::int16_t kHasShip = 1;

struct Entry {
  int player = 0;
  Worth worth;
};

// Listed: a worth above 0, highest first, equal worths in player order. Pointers are
// sorted so the names stay where they are.
std::vector<const Entry*> Ranked(const std::vector<Entry>& entries) {
  std::vector<const Entry*> ranked;
  ranked.reserve(entries.size());
  for (const Entry& e : entries)
    if (e.worth.worth > 0) ranked.push_back(&e);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Entry* a, const Entry* b) { return a->worth.worth > b->worth.worth; });
  return ranked;
}

// The best human player's worth; without one, the top entry's.
store::Comp ReferenceWorth(const std::vector<const Entry*>& ranked) {
  for (const Entry* e : ranked)
    if (e->player <= store::kHumanPlayerCount) return e->worth.worth;
  return ranked.empty() ? 0 : ranked.front()->worth.worth;
}

void AppendRightAligned(std::string& line, std::string_view text, std::size_t width) {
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
    const store::Comp rank =
        store::RoundComp(static_cast<long double>(e->worth.worth) * 100.0L / reference);
    line.assign("    ");
    line += e->worth.name;
    if (line.size() < 36) line.append(36 - line.size(), ' ');
    AppendRightAligned(line, equipment::FormatNumber(e->worth.worth), 11);
    AppendRightAligned(line, equipment::FormatNumber(rank), 10);
    door.WriteLine(line);
  }
  door.SetColor(door.DefaultColor());
  door.WriteLine("");
}

}  // namespace

ColonyTotals CollectColonyTotals(Game& g) {
  ColonyTotals totals{};
  ForEachColonyValue(g.store, [&](int, const store::ColonyValueRecord& value) {
    if (value.owner < 1 || value.owner > store::kPlayerCount) return;
    store::Comp& total = totals[static_cast<std::size_t>(value.owner)];
    total = store::AddComps(total, value.value);
  });
  return totals;
}

namespace {

// Credits, probes, colonies and devices summed in the real type and rounded once, so a
// huge record saturates, never wraps. While every step stays in the Comp range the real
// sums are exact, so whole numbers give the same.
store::Comp SummedWorth(const Game& g, int n, const store::PlayerRecord& rec,
                        const ColonyTotals& colonyTotals) {
  const store::Comp colonies = colonyTotals[static_cast<std::size_t>(n)];
  store::Comp whole = 0;
  bool exact = !__builtin_mul_overflow(rec.probes, g.config.probeCost, &whole) &&
               !__builtin_add_overflow(rec.credits, whole, &whole) &&
               !__builtin_add_overflow(whole, colonies, &whole);
  for (const store::DeviceSlot& slot : rec.devices)
    if (exact && slot.kind != 0)
      exact = !__builtin_add_overflow(whole, store::DeviceValue(slot.kind, slot.deviceClass), &whole);
  if (exact) return whole;
  long double worth = static_cast<long double>(rec.credits) +
                      static_cast<long double>(rec.probes) * static_cast<long double>(g.config.probeCost) +
                      static_cast<long double>(colonies);
  for (const store::DeviceSlot& slot : rec.devices)
    if (slot.kind != 0) worth += static_cast<long double>(store::DeviceValue(slot.kind, slot.deviceClass));
  return store::RoundComp(worth);
}

// The worth of player n, placed on the map, whose record is `rec`.
Worth WorthOf(const Game& g, int n, const store::PlayerRecord& rec,
              const ColonyTotals& colonyTotals) {
  if ((rec.shipFlags & kHasShip) == 0) return {};
  std::string name = doorkit::ProperName(rec.alias.str());
  if (name.size() > kNameLength) name.resize(kNameLength);
  return {SummedWorth(g, n, rec, colonyTotals), name};
}

}  // namespace

Worth PlayerWorth(Game& g, int n, const ColonyTotals& colonyTotals) {
  if (g.store.PlayerSector(n) == 0) return {};
  store::PlayerRecord rec;
  g.store.ReadPlayer(n, rec);
  return WorthOf(g, n, rec, colonyTotals);
}

void RankPlayers(Game& g) {
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Rank Players>");
  door.SetColor(door.DefaultColor());
  door.WriteLine("");
  door.WriteText("Calculating col/port values...\r");
  const ColonyTotals totals = CollectColonyTotals(g);
  door.WriteText("Loading player values...      \r");
  std::vector<Entry> entries;
  entries.reserve(store::kPlayerCount);
  {
    comms::PlayerSectorBatch batch(g.store);
    g.store.ScanPlayers(
        1, store::kPlayerCount,
        [&](int n, const store::PlayerRecord& rec) {
          Worth worth = WorthOf(g, n, rec, totals);
          if (worth.worth != 0) entries.push_back({n, std::move(worth)});
        },
        [&g](int n) { return g.store.PlayerSector(n) != 0; });
  }
  door.WriteText("Sorting player values...      \r");
  ShowTable(door, Ranked(entries));
}

}  // namespace news
