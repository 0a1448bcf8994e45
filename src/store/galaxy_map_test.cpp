/*
 * Checks the generated sector map and the production draw, each from a generator with a fixed
 * seed. MakeMap builds a map from nothing but its seed, and WarpCount and Checksum reduce it to
 * numbers that can be compared. Some tests state rules that hold for every seed, while others pin
 * the result of one seed and fail when the draws change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "store/galaxy.h"
#include "store/random.h"

namespace store {
namespace {

using SectorTable = std::array<SectorRecord, kSectorCount + 1>;

std::unique_ptr<SectorTable> MakeMap(std::uint64_t seed) {
  auto sectors = std::make_unique<SectorTable>();
  Random random(seed);
  GenerateSectorMap(*sectors, random);
  return sectors;
}

int WarpCount(const SectorTable& sectors) {
  int count = 0;
  for (int n = 1; n <= kSectorCount; ++n)
    for (auto w : sectors[n].warps) count += w != 0;
  return count;
}

// FNV-1a over the warps of sectors 1..2000: the same seed must give the same galaxy,
// draw for draw, on every build.
std::uint64_t Checksum(const SectorTable& sectors) {
  // Empty slots are hashed too, so moving a link to another slot of the same sector changes the
  // result.
  std::uint64_t hash = 1469598103934665603ULL;
  for (int n = 1; n <= kSectorCount; ++n)
    for (auto w : sectors[n].warps) {
      // Mixes in a whole 16-bit warp per step instead of single bytes; the constant in
      // FixedSeedGivesFixedMap depends on that.
      hash ^= static_cast<std::uint16_t>(w);
      hash *= 1099511628211ULL;
    }
  return hash;
}

// Halves round to even, so 50 gives 0 and, one higher, 2, while 49 gives 0 and 1: the second pair
// differs. For 150 both give 2, against 2 and 3 for 151.
TEST(SectorsAreNear, NeighbourhoodsSplitAtTheHalfHundreds) {
  struct Case {
    int a, b;
    bool near;
  } cases[] = {
      {1, 49, true},     {49, 1, true},     {49, 51, false},   {1, 51, false},
      {50, 49, false},   {50, 51, false},   {50, 1, false},    {50, 99, false},
      {51, 149, true},   {149, 150, false}, {150, 151, false}, {150, 149, false},
      {151, 249, true},  {250, 251, false}, {1950, 1949, false}, {1950, 1951, false},
      {1951, 1999, true}, {1999, 1951, true}, {1949, 1951, false}, {100, 101, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.near, SectorsAreNear(c.a, c.b)) << c.a << " / " << c.b;
}

TEST(GenerateSectorMap, HubAndRangesHoldForSeveralSeeds) {
  for (std::uint64_t seed : {1u, 7u, 1234u}) {
    SCOPED_TRACE(seed);
    const auto sectors = MakeMap(seed);
    for (int n = 1; n <= kSectorCount; ++n) {
      EXPECT_EQ(0, (*sectors)[n].contents) << n;
      for (auto w : (*sectors)[n].warps) {
        ASSERT_GE(w, 0) << n;
        ASSERT_LE(w, kSectorCount) << n;
      }
    }
    // Chain and hub give 4012 warps, the local links 2000, each rewiring two more
    // (one when the rewired link had no way back). Nothing is ever overwritten to 0.
    EXPECT_LE(WarpCount(*sectors), 6512);
    // The chain gives 1999 links each way, the hub 7 more in sector 1 and 7 back from sectors
    // 3..9: 3998 + 14 = 4012. With 2000 local warps and at least one for each of 250 rewirings,
    // that makes 6262.
    EXPECT_GE(WarpCount(*sectors), 6262);
  }
}

// Depends on the seed: a rewiring that draws sector 1 replaces its slot 0 or 1. Local links never
// touch the hub, as its eight slots are full.
TEST(GenerateSectorMap, SectorOneIsTheHub) {
  const auto sectors = MakeMap(1);
  const std::array<std::int16_t, 8> hub = {2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(hub, (*sectors)[1].warps);
  // Sector 2 already leads back to 1 through the chain, so the extra link in slot 2 starts at
  // sector 3.
  EXPECT_EQ(1, (*sectors)[2].warps[0]);
  for (int n = 3; n <= 9; ++n) EXPECT_EQ(1, (*sectors)[n].warps[2]) << n;
}

TEST(GenerateSectorMap, SectorZeroIsLeftAlone) {
  SectorTable sectors{};
  sectors[0].warps[0] = 77;
  sectors[0].contents = 5;
  Random random(3);
  GenerateSectorMap(sectors, random);
  EXPECT_EQ(77, sectors[0].warps[0]);
  EXPECT_EQ(5, sectors[0].contents);
}

TEST(GenerateSectorMap, OldContentsAreCleared) {
  SectorTable sectors{};
  for (auto& s : sectors) {
    s.contents = 7;
    // If these warps were not cleared, no sector would have an empty slot and the search for local
    // links would never end.
    s.warps.fill(1999);
  }
  Random random(5);
  GenerateSectorMap(sectors, random);
  const auto fresh = MakeMap(5);
  for (int n = 1; n <= kSectorCount; ++n) {
    ASSERT_EQ((*fresh)[n].warps, sectors[n].warps) << n;
    ASSERT_EQ(0, sectors[n].contents) << n;
  }
}

TEST(GenerateSectorMap, FixedSeedGivesFixedMap) {
  EXPECT_EQ(Checksum(*MakeMap(42)), Checksum(*MakeMap(42)));
  EXPECT_NE(Checksum(*MakeMap(42)), Checksum(*MakeMap(43)));
  // Pins the order of the draws: one added, dropped or swapped draw shifts those after it.
  EXPECT_EQ(0xca70ee9c87d8f664ULL, Checksum(*MakeMap(42)));
}

// A percentage of exactly 50 counts for neither side.
TEST(DrawProductionRecord, PercentagesStraddleFifty) {
  Random random(11);
  for (int i = 0; i < 2000; ++i) {
    const ColonyRecord rec = DrawProductionRecord(random);
    bool below = false, above = false;
    for (auto p : rec.production) {
      ASSERT_GE(p, 10);
      ASSERT_LE(p, 89);
      below = below || p < 50;
      above = above || p > 50;
    }
    ASSERT_TRUE(below && above);
    // A default record given the same percentages must match, which shows that the draw sets
    // nothing else in the fields compared.
    ColonyRecord zero;
    zero.production = rec.production;
    ASSERT_EQ(zero.name, rec.name);
    ASSERT_EQ(zero.stock, rec.stock);
    ASSERT_EQ(0, rec.owner);
    ASSERT_EQ(0, rec.purchaseCursor);
  }
}

}  // namespace
}  // namespace store
