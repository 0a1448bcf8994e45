#pragma once
// Generation of a new galaxy: the sector map, the computer races and the ports.
#include <array>
#include <string>

#include "store/records.h"

namespace store {

struct GameConfig;
class Random;
class Store;

// Chain, hub, local links and rewiring over sectors[1..2000]; sectors[0] is untouched.
void GenerateSectorMap(std::array<SectorRecord, kSectorCount + 1>& sectors, Random& random);
// Writes the six race players 201..206 (USERS.VTL already holds 251 empty records).
void CreateRaces(Store& store, const GameConfig& config);
// A zero colony record with freshly drawn production percentages (the redraw rule).
ColonyRecord DrawProductionRecord(Random& random);
// Earth and the five home planets, then 6 x 83 trading ports named from the file
// `portNamesPath`; progress lines on the local screen.
void CreateSpecialPorts(Store& store, const GameConfig& config, Random& random);
void CreateTradingPorts(Store& store, const GameConfig& config, Random& random,
                        const std::string& portNamesPath);

}  // namespace store
