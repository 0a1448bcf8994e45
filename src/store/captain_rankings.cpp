/*
 * Adds up what each captain owns and turns the sums into a sorted table with percentages. Colony
 * values are first gathered per owner from the snapshot, with the colony itself fetched only where
 * no value is stored. Each captain's total then joins credits, probes and devices, and the
 * percentages come last because they need the sorted order.
 */
#include "store/captain_rankings.h"

#include <algorithm>
#include <array>

#include "doorkit/text_helpers.h"
#include "store/game_snapshot.h"

namespace store {
namespace {

constexpr std::int16_t kHasShip = 1;
constexpr int kColonyOrPort = FlagBit(kFlagPort) | FlagBit(kFlagColony);

}  // namespace

Comp CaptainWorth(const PlayerRecord& rec, Comp probeCost, long double colonies) {
  // Whole numbers while they fit: the real sums below give the same then, but only on a
  // long double with a 64-bit mantissa.
  Comp whole = 0;
  // The range test must come first: converting a real outside the Comp range is undefined. The
  // comparison after it turns away fractions.
  const bool wholeColonies = colonies >= -9.2e18L && colonies <= 9.2e18L &&
                             colonies == static_cast<long double>(static_cast<Comp>(colonies));
  bool exact = wholeColonies && !__builtin_mul_overflow(rec.probes, probeCost, &whole) &&
               !__builtin_add_overflow(rec.credits, whole, &whole) &&
               !__builtin_add_overflow(whole, static_cast<Comp>(colonies), &whole);
  for (const DeviceSlot& slot : rec.devices)
    if (exact && slot.kind != 0) exact = !__builtin_add_overflow(whole, DeviceValue(slot.kind, slot.deviceClass), &whole);
  if (exact) return whole;
  // Starts again from the fields, since an overflow leaves a wrapped number in the whole sum.
  long double worth = static_cast<long double>(rec.credits) +
                      static_cast<long double>(rec.probes) * static_cast<long double>(probeCost) + colonies;
  for (const DeviceSlot& slot : rec.devices)
    if (slot.kind != 0) worth += static_cast<long double>(DeviceValue(slot.kind, slot.deviceClass));
  return RoundComp(worth);
}

std::vector<RankedCaptain> RankCaptains(const Snapshot& s, Comp probeCost, Comp torpedoCost,
                                        const std::function<const ColonyRecord&(int)>& colonyAt) {
  std::array<long double, kPlayerCount + 1> colonies{};
  for (int n = 1; n <= kSectorCount; ++n) {
    if ((s.sectors[std::size_t(n)].contents & kColonyOrPort) == 0) continue;
    // A copy, so filling in a missing value leaves the snapshot as it was.
    ColonyValueRecord value = s.colonyValues[std::size_t(n)];
    // Every computed value includes a base, so 0 means it was never worked out.
    if (value.value == 0) {
      const ColonyRecord& colony = colonyAt(n);
      value.value = ColonyValue(colony, torpedoCost);
      value.owner = colony.owner;
    }
    // Owners outside the player numbers are skipped, which also keeps the index inside the array.
    if (value.owner >= 1 && value.owner <= kPlayerCount)
      colonies[std::size_t(value.owner)] += static_cast<long double>(value.value);
  }
  std::vector<RankedCaptain> ranked;
  for (int n = 1; n <= kPlayerCount; ++n) {
    const PlayerRecord& rec = s.players[std::size_t(n)];
    // Player sectors count from 0, player records from 1.
    const int sector = s.playerSectors[std::size_t(n - 1)];
    if (sector < 1 || sector > kSectorCount || (rec.shipFlags & kHasShip) == 0) continue;
    const Comp worth = CaptainWorth(rec, probeCost, colonies[std::size_t(n)]);
    // Dropping these also keeps the divisor below above 0.
    if (worth <= 0) continue;
    std::string name = doorkit::ProperName(rec.alias.str());
    if (name.size() > kRankedNameLength) name.resize(kRankedNameLength);
    ranked.push_back({n, std::move(name), worth, 0});
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const RankedCaptain& a, const RankedCaptain& z) { return a.worth > z.worth; });
  // The top captain is the yardstick only when no human is ranked; otherwise the first human in
  // sorted order is.
  Comp reference = ranked.empty() ? 0 : ranked.front().worth;
  for (const RankedCaptain& c : ranked)
    if (c.player <= kHumanPlayerCount) {
      reference = c.worth;
      break;
    }
  // With a reference of 400, a worth of 600 gives 150, and 50 gives 12.5, stored as 12.
  for (RankedCaptain& c : ranked)
    c.rank = RoundComp(static_cast<long double>(c.worth) * 100.0L / static_cast<long double>(reference));
  return ranked;
}

}  // namespace store
