// The sector map of a new galaxy and the production draw of its colony records. The
// order of the random draws is part of the game: a seed always gives the same galaxy.
#include <cmath>

#include "store/galaxy.h"
#include "store/random.h"

namespace store {

namespace {

using SectorTable = std::array<SectorRecord, kSectorCount + 1>;

constexpr int kLocalLinkPairs = 1000;
constexpr int kNearDrawLimit = 40;
constexpr int kRewirings = 250;
constexpr int kNoSlot = -1;

// Sectors 1..1999 are the only ones drawn; 2000 stays the end of the chain.
int DrawSector(Random& random) { return random.Below(kSectorCount - 1) + 1; }

// Index (0..7) of the highest-numbered empty warp slot, or kNoSlot.
int HighestEmptySlot(const SectorRecord& sector) {
  for (int k = 7; k >= 0; --k)
    if (sector.warps[k] == 0) return k;
  return kNoSlot;
}

int DrawSectorWithEmptySlot(const SectorTable& sectors, Random& random) {
  int n = 0;
  do n = DrawSector(random);
  while (HighestEmptySlot(sectors[n]) == kNoSlot);
  return n;
}

void LinkChainAndHub(SectorTable& sectors) {
  for (int n = 1; n <= kSectorCount; ++n) {
    SectorRecord& sector = sectors[n];
    sector = SectorRecord{};
    sector.warps[0] = static_cast<std::int16_t>(n - 1);
    if (n < kSectorCount) sector.warps[1] = static_cast<std::int16_t>(n + 1);
  }
  for (int k = 0; k < 8; ++k) sectors[1].warps[k] = static_cast<std::int16_t>(k + 2);
  for (int n = 3; n <= 9; ++n) sectors[n].warps[2] = 1;
}

// b for a local link from a: redrawn when it is a itself or a sector a already leads
// to, each slot compared once in turn.
int DrawLinkTarget(const SectorRecord& from, int a, Random& random) {
  int b = DrawSector(random);
  if (b == a) b = DrawSector(random);
  for (int k = 0; k < 8; ++k)
    if (from.warps[k] == b) b = DrawSector(random);
  return b;
}

void AddLocalLinks(SectorTable& sectors, Random& random) {
  int pairs = 0;
  while (pairs < kLocalLinkPairs) {
    const int a = DrawSector(random);
    int b = 0;
    for (int draws = 1;; ++draws) {
      b = DrawLinkTarget(sectors[a], a, random);
      if (draws >= kNearDrawLimit || SectorsAreNear(a, b)) break;
    }
    const int sb = HighestEmptySlot(sectors[b]);
    const int sa = HighestEmptySlot(sectors[a]);
    if (sa == kNoSlot || sb == kNoSlot) continue;
    sectors[a].warps[sa] = static_cast<std::int16_t>(b);
    sectors[b].warps[sb] = static_cast<std::int16_t>(a);
    ++pairs;
  }
}

// The link a-b becomes b-c plus a-d.
void Rewire(SectorTable& sectors, Random& random) {
  const int a = DrawSector(random);
  const int s = random.Below(2);  // slot 1 or 2
  const int b = sectors[a].warps[s];

  const int c = DrawSectorWithEmptySlot(sectors, random);
  const int sc = HighestEmptySlot(sectors[c]);
  // Earlier rewirings can leave a one-way link (a self-link rewired onto itself); then
  // b has no slot back to a and keeps its links, rather than a slot outside the record
  // being overwritten.
  if (b >= 1 && b <= kSectorCount) {
    for (int k = 7; k >= 0; --k) {
      if (sectors[b].warps[k] != a) continue;
      sectors[b].warps[k] = static_cast<std::int16_t>(c);
      sectors[c].warps[sc] = static_cast<std::int16_t>(b);
      break;
    }
  }

  const int d = DrawSectorWithEmptySlot(sectors, random);
  const int sd = HighestEmptySlot(sectors[d]);
  sectors[a].warps[s] = static_cast<std::int16_t>(d);
  sectors[d].warps[sd] = static_cast<std::int16_t>(a);
}

}  // namespace

bool SectorsAreNear(int a, int b) {
  // nearbyint rounds halves to even, which is what splits off 50, 150, ...
  const auto round = [](double x) { return std::nearbyint(x); };
  const double x = a / 100.0;
  const double y = b / 100.0;
  return round(x) == round(y) && round(x + 1) == round(y + 1);
}

void GenerateSectorMap(SectorTable& sectors, Random& random) {
  LinkChainAndHub(sectors);
  AddLocalLinks(sectors, random);
  for (int i = 0; i < kRewirings; ++i) Rewire(sectors, random);
}

ColonyRecord DrawProductionRecord(Random& random) {
  ColonyRecord rec;
  for (;;) {
    bool below = false;
    bool above = false;
    for (auto& percent : rec.production) {
      percent = static_cast<std::uint8_t>(random.Below(80) + 10);
      below = below || percent < 50;
      above = above || percent > 50;
    }
    if (below && above) return rec;
  }
}

}  // namespace store
