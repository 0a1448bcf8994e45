#pragma once
// Captains ranked by worth from one look at the files: the sysop's bulletin and the web
// scoreboard show the table the game's own rankings show.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "store/comp.h"
#include "store/records.h"

namespace store {

struct Snapshot;

inline constexpr std::size_t kRankedNameLength = 25;

// Credits, probes at their price, colonies and devices: the exact whole sum while it fits,
// else summed in the real type and rounded once, so a huge record saturates, never wraps.
Comp CaptainWorth(const PlayerRecord& rec, Comp probeCost, long double colonies);

struct RankedCaptain {
  int player = 0;
  std::string name;  // the alias in proper case, cut to kRankedNameLength
  Comp worth = 0;
  Comp rank = 0;  // per cent of the best human captain's worth
};

// Every captain on the map with a ship and a worth above 0, best first, equal worths in
// player order. `colonyAt` gives a sector's colony for a value never worked out (a look
// may read COLONY.VTL only then).
std::vector<RankedCaptain> RankCaptains(const Snapshot& s, Comp probeCost, Comp torpedoCost,
                                        const std::function<const ColonyRecord&(int)>& colonyAt);

}  // namespace store
