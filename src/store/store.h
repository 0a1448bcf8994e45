#pragma once
// The node's view of the shared data files: record access, the in-memory sector and
// player-position tables, and the change signalling between nodes. Two Stores on one
// directory behave like two nodes.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "store/records.h"

namespace doorkit {
class Door;
}

namespace store {

struct GameConfig;
class Random;
class DataFile;

class Store {
 public:
  // `directory` is the game directory ("." in production). nodeNumber 0 counts as 1.
  Store(doorkit::Door& door, std::string directory, int nodeNumber, int maxNodes);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Opens or creates every data file in order, printing the progress lines; creating
  // SECTORS.VTL, USERS.VTL or COLONY.VTL generates that part of a new galaxy.
  void OpenAll(const GameConfig& config, Random& random);
  void CloseAll();
  bool IsOpen() const;

  // Full path of a file in the game directory.
  std::string PathOf(const std::string& name) const;

  // Records (n is the record number). A number outside the file (players 0..250,
  // sectors 0..2000, nodes 0..8) is a caller bug and throws FatalFileError(EINVAL)
  // naming the file, so it can never read or write past the records. Owners read from
  // COLONY.VTL, COLVAL.VTL and DRONE.VTL outside 0..250 come back as 0.
  void ReadPlayer(int n, PlayerRecord& rec);
  void WritePlayer(int n, const PlayerRecord& rec);
  void LoadCurrentPlayer();
  void SaveCurrentPlayer();
  std::string PlayerName(int n);
  void ReadColony(int n, ColonyRecord& rec);
  void WriteColony(int n, const ColonyRecord& rec);
  void RefreshColonyValue(int n, ColonyValueRecord& out);
  void ReadColonyValue(int n, ColonyValueRecord& out);
  void ReadDrone(int n, DroneRecord& rec);
  void WriteDrone(int n, const DroneRecord& rec);
  // USERNEWS.VTL: record count, read, write (n == count appends).
  int PlayerNewsCount();
  void ReadPlayerNews(int n, PlayerNewsRecord& rec);
  void WritePlayerNews(int n, const PlayerNewsRecord& rec);
  // NODES.VTL raw records (80 bytes, 0..8); the node table decodes them.
  void ReadNodeBytes(int n, std::span<std::uint8_t, 80> out);
  void WriteNodeBytes(int n, std::span<const std::uint8_t, 80> in);

  // Sectors. Numbers outside 1..2000 address the unused copy in slot 0; refreshing or
  // writing one does nothing. Warps outside 0..2000 read from the file count as empty.
  SectorRecord& Sector(int n) { return sectors_[Index(n)]; }
  bool SectorHas(int n, int flag);
  void SetSectorFlag(int n, int flag);
  void ClearSectorFlag(int n, int flag);
  void RefreshSector(int n);
  void WriteSector(int n);
  void PollSectorChanges();

  // Player positions. PlayerSector of a number outside 1..250, or an entry outside
  // 0..2000 in the file, is 0; SetPlayerSector with either out of range does nothing.
  // Only the changed entry is written, so positions another node stored in the same
  // second are never overwritten with this node's older copy.
  int PlayerSector(int n);
  void SetPlayerSector(int n, int sector);
  void PollUserSectorChanges();
  void LoadCurrentSector();
  void SaveCurrentSector();

  int nodeNumber() const { return nodeNumber_; }
  int nodeBit() const { return nodeBit_; }
  int maxNodes() const { return maxNodes_; }
  const GameConfig& config() const { return *config_; }
  doorkit::Door& door() { return door_; }

  // Batch switches: skip polling inside a loop over all sectors or players.
  bool batchSectors = false;
  bool batchPlayerSectors = false;

  std::int16_t currentPlayer = 0;
  PlayerRecord player;
  std::int16_t currentSector = 0;

 private:
  static int Index(int n) { return (n >= 1 && n <= kSectorCount) ? n : 0; }
  void Progress(const std::string& text);
  void OpenSectors(Random& random);
  void LoadSectorTable();
  void OpenSimpleFiles();
  void OpenColonies(const GameConfig& config, Random& random);
  void OpenNodes();
  ColonyValueRecord ValueOf(const ColonyRecord& rec) const;
  void LoadSectorChangeFlags();
  void LoadPlayerSectors();
  // Own-bit clears and whole-byte sets touch only that byte of SECMOD.VTL.
  void StoreSectorChangeFlag(int n);
  void SignalSectorChange();
  // While held, sector change signals are collected and sent once on release; the
  // galaxy's port placement writes hundreds of sectors in one go.
  void HoldSectorSignals();
  void ReleaseSectorSignals();
  void SignalUserSectorChange();
  // True once per clock second change.
  bool SecondChanged(int& lastSecond);

  doorkit::Door& door_;
  std::string directory_;
  int nodeNumber_;
  int nodeBit_;
  int maxNodes_;
  const GameConfig* config_ = nullptr;
  std::array<SectorRecord, kSectorCount + 1> sectors_{};
  std::array<std::uint8_t, kSectorCount> sectorChangeFlags_{};
  std::array<std::int16_t, kPlayerCount> playerSectors_{};
  int lastSectorPollSecond_ = 0;
  bool sectorSignalsHeld_ = false;
  bool sectorSignalPending_ = false;
  int lastUserPollSecond_ = 0;
  struct Files;
  std::unique_ptr<Files> files_;
};

}  // namespace store
