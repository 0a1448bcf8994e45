// Temporary stand-ins for galaxy creation until the real one is merged.
#include "store/galaxy.h"
#include "store/random.h"

namespace store {

// Links the sectors into one chain, each to its neighbours n - 1 and n + 1. Sector 1 gets 0 as its
// first warp, and the last sector has no onward warp. Element 0 is not touched.
void GenerateSectorMap(std::array<SectorRecord, kSectorCount + 1>& sectors, Random&) {
  for (int n = 1; n <= kSectorCount; ++n) {
    SectorRecord& sector = sectors[std::size_t(n)];
    sector = SectorRecord{};
    sector.warps[0] = static_cast<std::int16_t>(n - 1);
    if (n < kSectorCount) sector.warps[1] = static_cast<std::int16_t>(n + 1);
  }
}

void CreateRaces(Store&, const GameConfig&) {}

ColonyRecord DrawProductionRecord(Random& random) {
  ColonyRecord rec;
  // Below(80) gives 0..79, so the percentages lie in 10..89.
  for (auto& p : rec.production) p = static_cast<std::uint8_t>(random.Below(80) + 10);
  return rec;
}

void CreateSpecialPorts(Store&, const GameConfig&, Random&) {}

void CreateTradingPorts(Store&, const GameConfig&, Random&, const std::string&) {}

}  // namespace store
