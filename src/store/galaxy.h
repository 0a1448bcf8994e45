#pragma once
// Generation of a new galaxy: the sector map, the computer races and the ports.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"

namespace store {

struct GameConfig;
class Random;
class Store;

// Race r (1..6) is player 200 + r and owns special port r.
inline constexpr std::array<std::string_view, kRaceCount> kRaceNames = {
    "The Federation", "The Cabal", "The Metrons", "The Tholians", "The Gorn", "The Malcotians"};
inline constexpr std::array<std::string_view, kRaceCount> kSpecialPortNames = {
    "Earth", "Cabal HQ", "Metron Home Planet", "Tholian Home Planet", "Gorn Home Planet",
    "Malcotian Home"};

// Chain, hub, local links and rewiring over sectors[1..2000]; sectors[0] is untouched.
// The caller reseeds `random` from the time of day first: every draw comes from it, so
// a given seed always gives the same map.
void GenerateSectorMap(std::array<SectorRecord, kSectorCount + 1>& sectors, Random& random);
// Whether b lies in a's neighbourhood for local links: sectors 1..49, 51..149, ...,
// 1951..1999 form the neighbourhoods; 50, 150, ..., 1950 belong to none.
bool SectorsAreNear(int a, int b);

// Writes the six race players 201..206 (USERS.VTL already holds 251 empty records).
void CreateRaces(Store& store, const GameConfig& config);
// Puts the starting ship (Engines, Sensors, Phaser Bank, Shield, Cargo Hold, Reactor,
// class 1) into slots 1..6; the other slots are left as they are.
void FitStartingShip(PlayerRecord& rec);

// A zero colony record with freshly drawn production percentages (the redraw rule).
ColonyRecord DrawProductionRecord(Random& random);
// The lines of PORTNAME.TXT (the first ten are its header); a missing file is fatal.
std::vector<std::string> ReadPortNames(const std::string& path);
// A new galaxy's ports, made in memory so that the colony file and its values go out in
// one write each.
class NewPorts {
 public:
  // Every record with freshly drawn production percentages, in record order.
  explicit NewPorts(Random& random);
  ColonyRecord Record(int n) const;
  // Makes record n a port.
  void Place(int n, const ColonyRecord& rec);
  // The colony file's bytes, records 0..2000.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  // The port sectors, in the order they were placed.
  const std::vector<int>& sectors() const { return sectors_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<int> sectors_;
};
// Makes record n a port in `ports` and flags sector n in the store's sector table.
void PlacePort(Store& store, NewPorts& ports, int n, const ColonyRecord& rec);
// Earth and the five home planets, then 6 x 83 trading ports named from `portNames`;
// progress lines on the local screen. The records are made in `ports`; the port flags
// are set in the store's sector table only, for the caller to publish.
void CreateSpecialPorts(Store& store, const GameConfig& config, Random& random, NewPorts& ports);
void CreateTradingPorts(Store& store, const GameConfig& config, Random& random,
                        const std::vector<std::string>& portNames, NewPorts& ports);

// The record every special port starts from: Earth, which is SOL, owned by race 1.
ColonyRecord SpecialPortTemplate();
// Turns `rec` (read back with its production percentages) into a trading port of
// race `race` (1..6) named after `nameLine` in proper case, cut to 20 characters.
void FitTradingPort(ColonyRecord& rec, int race, std::string_view nameLine);

}  // namespace store
