#pragma once
// The node's view of the shared data files: record access, the in-memory sector and
// player-position tables, and the change signalling between nodes. Two Stores on one
// directory behave like two nodes.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "store/records.h"

namespace doorkit {
class Clock;
class Door;
}

namespace store {

struct GameConfig;
class NewPorts;
class Random;
class DataFile;
class Journal;
struct LockWait;
struct UnitState;

class Store {
 public:
  // The start-up lines opening and creating the files show through this; an empty text
  // ends a line that was shown in place.
  using Progress = std::function<void(std::string_view text, bool inPlace)>;

  // `directory` is the game directory ("." in production). nodeNumber 0 counts as 1.
  // The clock draws a new map's seed and paces the sector polls.
  Store(doorkit::Clock& clock, Progress progress, std::string directory, int nodeNumber,
        int maxNodes);
  // A door's store: its clock, and the progress lines on its local screen.
  Store(doorkit::Door& door, std::string directory, int nodeNumber, int maxNodes);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Opens or creates every data file in order, printing the progress lines; creating
  // SECTORS.VTL, USERS.VTL or COLONY.VTL generates that part of a new galaxy.
  void OpenAll(const GameConfig& config, Random& random);
  void CloseAll();
  bool IsOpen() const;
  // Opens NODES.VTL alone and creates nothing, for a process that changes only node
  // records through UpdateNodeBytes (the host, for a door it had to stop). False when
  // there is no node table.
  bool OpenNodeTable();

  // Full path of a file in the game directory.
  std::string PathOf(const std::string& name) const;
  const std::string& directory() const { return directory_; }

  // Records (n is the record number). A number outside the file (players 0..250,
  // sectors 0..2000, nodes 0..8) is a caller bug and throws FatalFileError(EINVAL)
  // naming the file, so it can never read or write past the records. Owners read from
  // COLONY.VTL, COLVAL.VTL and DRONE.VTL outside 0..250 come back as 0.
  void ReadPlayer(int n, PlayerRecord& rec);
  void LoadCurrentPlayer();
  std::string PlayerName(int n);
  void ReadColony(int n, ColonyRecord& rec);
  void RefreshColonyValue(int n, ColonyValueRecord& out);
  void ReadColonyValue(int n, ColonyValueRecord& out);
  // Records first..last of USERS.VTL, COLONY.VTL or COLVAL.VTL in order, many read per
  // system call, each checked as the single read checks it; for a pass over most of a
  // file. A colony value never computed reads as 0 here (ReadColonyValue computes it).
  // With `wanted`, only the records it accepts are decoded and passed on.
  void ScanPlayers(int first, int last, const std::function<void(int, const PlayerRecord&)>& each,
                   const std::function<bool(int)>& wanted = {});
  void ScanColonies(int first, int last, const std::function<void(int, const ColonyRecord&)>& each,
                    const std::function<bool(int)>& wanted = {});
  void ScanColonyValues(int first, int last,
                        const std::function<void(int, const ColonyValueRecord&)>& each);
  void ReadDrone(int n, DroneRecord& rec);
  // USERNEWS.VTL: record count, read, write in place. The count follows a file the
  // daily run replaced.
  int PlayerNewsCount();
  // Adds a record at the end as a transaction of the file's tail (news_files.h), so
  // nodes appending at once and the daily run's cut lose nothing. Inside a unit it goes
  // out with the unit's records, through the journal: a kill leaves the unit with its
  // news or neither.
  void AppendPlayerNews(const PlayerNewsRecord& rec);
  // The same for a line of NEWS.VTL (a CR LF is added), the file made when missing.
  void AppendNewsLine(std::string_view line);
  // Replaces USERNEWS.VTL in one step (built as USERNEWS.BAK) with a new header and the
  // records `keep` accepts, in their order, while no record can be appended.
  void ReplacePlayerNews(const std::function<bool(const PlayerNewsRecord&)>& keep);
  void ReadPlayerNews(int n, PlayerNewsRecord& rec);
  // Record n as a transaction of its own (marking it shown): locked, read fresh, changed
  // and written unless `change` returns false. Nothing is written when the daily run's
  // cut replaced the file meanwhile, since that numbers the records anew.
  bool UpdatePlayerNews(int n, const std::function<bool(PlayerNewsRecord&)>& change);
  // Calls each(n, rec) for the news records from `first` to the end of the file as it
  // is now, reading many records per system call.
  void ForEachPlayerNews(int first, const std::function<void(int, PlayerNewsRecord&)>& each);
  // NODES.VTL raw records (80 bytes, 0..8); the node table decodes them.
  void ReadNodeBytes(int n, std::span<std::uint8_t, 80> out);

  // Record transactions, the one way to change a shared record: the record's bytes are
  // locked against every other node, read fresh, handed to `change`, and written back
  // unless `change` returns false. Returns whether it was written. `change` sees the
  // record as it is now, so it must apply the caller's answer as a change and clamp it
  // to what is still there; it must never wait for the caller. Updating the current
  // player also refreshes `player`; updating a sector refreshes the sector table.
  template <typename F>
  bool UpdatePlayer(int n, F&& change) { return TransactPlayer(n, AsChange<PlayerRecord>(change)); }
  template <typename F>
  bool UpdateCurrentPlayer(F&& change) { return UpdatePlayer(currentPlayer, change); }
  template <typename F>
  bool UpdateColony(int n, F&& change) { return TransactColony(n, AsChange<ColonyRecord>(change)); }
  template <typename F>
  bool UpdateDrone(int n, F&& change) { return TransactDrone(n, AsChange<DroneRecord>(change)); }
  template <typename F>
  bool UpdateSector(int n, F&& change) { return TransactSector(n, AsChange<SectorRecord>(change)); }
  template <typename F>
  bool UpdateNodeBytes(int n, F&& change) {
    return TransactNodeBytes(n, AsChange<std::span<std::uint8_t, 80>>(change));
  }

  // Atomic units: every record transaction inside `body` (nested ones included) keeps its
  // record locked until `body` returns, and the records written go out together through
  // the node's journal, so a kill at any moment leaves all of them written or none once
  // the journal is rolled forward. A transaction outside any unit is a unit of its own.
  // An exception out of `body` writes nothing. Like a transaction, a unit never waits
  // for the caller.
  template <typename F>
  decltype(auto) Unit(F&& body) {
    BeginUnit();
    try {
      if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
        body();
        EndUnit();
      } else {
        decltype(auto) result = body();
        EndUnit();
        return result;
      }
    } catch (...) {
      AbandonUnit();
      throw;
    }
  }

  // Inside a unit: `after` goes to `file` (a file of the game directory the caller keeps
  // others off, as the daily run's DAILY.VTL) at `offset` together with the unit's
  // records, through the journal. Outside one it is a unit of its own.
  void WriteWithUnit(DataFile& file, std::uint64_t offset, std::span<const std::uint8_t> after);

  // How long a lock is tried before FilesBusy, and what a door does between tries.
  // Before this is called the limit is the LOCKWAIT of GAME.CTL and the process sleeps.
  void SetLockWait(std::chrono::milliseconds limit, std::function<void(int)> pause);

  // New-player numbering: `claim` runs while no other node can number a new player, so
  // a free record it finds and fills (through UpdatePlayer) stays its own. Held for the
  // scan and the write only, never across a prompt.
  void WithPlayerNumbering(const std::function<void()>& claim);

  // Sectors. Numbers outside 1..2000 address the unused copy in slot 0; refreshing or
  // writing one does nothing. Warps outside 0..2000 read from the file count as empty.
  SectorRecord& Sector(int n) { return sectors_[Index(n)]; }
  bool SectorHas(int n, int flag);
  void ClearSectorFlag(int n, int flag);
  void RefreshSector(int n);
  void PollSectorChanges();

  // Player positions. PlayerSector of a number outside 1..250, or an entry outside
  // 0..2000 in the file, is 0; SetPlayerSector with either out of range does nothing.
  // SetPlayerSector changes only that entry, under its lock, against the file's value,
  // so positions another node stored are never overwritten with an older copy. Outside
  // a batch every look checks the change marker (one system call), since a move notice
  // or a fight depends on where the others are right now.
  int PlayerSector(int n);
  void SetPlayerSector(int n, int sector);
  void PollUserSectorChanges();
  void LoadCurrentSector();
  void SaveCurrentSector();

  // The node's journal, "" before the first unit; the lock wait every file here uses.
  std::string JournalPath() const;
  const LockWait* lockWait() const { return lockWait_.get(); }

  int nodeNumber() const { return nodeNumber_; }
  int nodeBit() const { return nodeBit_; }
  int maxNodes() const { return maxNodes_; }
  const GameConfig& config() const { return *config_; }
  void ShowProgress(std::string_view text, bool inPlace = false) const {
    if (progress_) progress_(text, inPlace);
  }

  // Batch switches: skip polling inside a loop over all sectors or players.
  bool batchSectors = false;
  bool batchPlayerSectors = false;

  std::int16_t currentPlayer = 0;
  PlayerRecord player;
  std::int16_t currentSector = 0;

 private:
  // Raw record writes, outside any transaction or unit: for the store's own creation of
  // a galaxy, and for tests setting up records.
  friend class RecordWriter;
  friend void CreateRaces(Store& store, const GameConfig& config);
  friend void PlacePort(Store& store, NewPorts& ports, int n, const ColonyRecord& rec);
  void WritePlayer(int n, const PlayerRecord& rec);
  void SaveCurrentPlayer();
  void WritePlayerNews(int n, const PlayerNewsRecord& rec);
  void WriteNodeBytes(int n, std::span<const std::uint8_t, 80> in);
  void WriteColony(int n, const ColonyRecord& rec);
  void WriteDrone(int n, const DroneRecord& rec);
  // Changes the sector table's copy only; WriteSector publishes it.
  void SetSectorFlag(int n, int flag);
  void WriteSector(int n);

  template <typename Record>
  using Change = std::function<bool(Record&)>;
  template <typename Record, typename F>
  static Change<Record> AsChange(F& change) {
    return [&change](Record& rec) {
      if constexpr (std::is_void_v<std::invoke_result_t<F&, Record&>>) {
        change(rec);
        return true;
      } else {
        return static_cast<bool>(change(rec));
      }
    };
  }
  bool TransactPlayer(int n, const Change<PlayerRecord>& change);
  bool TransactColony(int n, const Change<ColonyRecord>& change);
  bool TransactDrone(int n, const Change<DroneRecord>& change);
  bool TransactSector(int n, const Change<SectorRecord>& change);
  bool TransactNodeBytes(int n, const Change<std::span<std::uint8_t, 80>>& change);
  void BeginUnit();
  void EndUnit();
  void AbandonUnit();
  void CommitUnit();
  void WriteRecords(UnitState& unit);
  void DiscardUnit();
  // Stages news bytes (a NEWS.VTL line, or a USERNEWS.VTL record) in the open unit, or
  // appends them as a unit of their own.
  void AppendNews(bool logLine, std::span<const std::uint8_t> bytes);
  // The store's own fault point for tests: VANTREL_KILL_AT_WRITE=N in the environment
  // kills the process just before the Nth write of its units of several parts
  // (journal, records, news, done mark).
  void BeforeUnitWrite();

  static int Index(int n) { return (n >= 1 && n <= kSectorCount) ? n : 0; }
  void OpenSectors(Random& random);
  void LoadSectorTable();
  void OpenSimpleFiles();
  void OpenColonies(const GameConfig& config, Random& random);
  void OpenNodes();
  // Stores the values of a new galaxy's ports in COLVAL.VTL.
  void WriteNewPortValues(const NewPorts& ports);
  ColonyValueRecord ValueOf(const ColonyRecord& rec) const;
  void LoadSectorChangeFlags();
  void LoadPlayerSectors();
  // Changes byte n-1 of SECMOD.VTL under its lock to change(byte on disk); returns the
  // byte as it was.
  std::uint8_t ChangeSectorFlagByte(int n, std::uint8_t (*change)(std::uint8_t, std::uint8_t));
  // Every node's copy of sector n is stale now; only nodes whose copy was fresh until
  // now are told.
  void MarkSectorChanged(int n);
  // Creates SMCHG<i>.VTL for every other node i whose bit is in `nodes`.
  void SignalSectorChange(std::uint8_t nodes);
  void SignalUserSectorChange();
  // True once per clock second change.
  bool SecondChanged(int& lastSecond);
  std::uint8_t OtherNodes() const;

  doorkit::Clock& clock_;
  Progress progress_;
  std::string directory_;
  int nodeNumber_;
  int nodeBit_;
  int maxNodes_;
  const GameConfig* config_ = nullptr;
  std::array<SectorRecord, kSectorCount + 1> sectors_{};
  std::array<std::uint8_t, kSectorCount> sectorChangeFlags_{};
  std::array<std::int16_t, kPlayerCount> playerSectors_{};
  int lastSectorPollSecond_ = 0;
  struct Files;
  std::unique_ptr<Files> files_;
  std::unique_ptr<UnitState> unit_;
  std::unique_ptr<LockWait> lockWait_;
  std::unique_ptr<Journal> journal_;
  bool lockWaitChosen_ = false;
  long killAtWrite_ = 0;
  long unitWrites_ = 0;
};

}  // namespace store
