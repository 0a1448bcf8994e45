#pragma once
// Tests and benchmarks set up their records through this: raw writes that bypass the
// record transactions and the journal, so they belong nowhere a node runs. Only test
// code may include it (scripts/check-layers).
#include "store/store.h"

namespace store {

class RecordWriter {
 public:
  explicit RecordWriter(Store& store) : store_(store) {}

  void WritePlayer(int n, const PlayerRecord& rec) { store_.WritePlayer(n, rec); }
  void SaveCurrentPlayer() { store_.SaveCurrentPlayer(); }
  void WriteColony(int n, const ColonyRecord& rec) { store_.WriteColony(n, rec); }
  void WriteDrone(int n, const DroneRecord& rec) { store_.WriteDrone(n, rec); }
  // Flags change the sector table only; WriteSector publishes the table's copy.
  void SetSectorFlag(int n, int flag) { store_.SetSectorFlag(n, flag); }
  void WriteSector(int n) { store_.WriteSector(n); }
  void WritePlayerNews(int n, const PlayerNewsRecord& rec) { store_.WritePlayerNews(n, rec); }
  void WriteNodeBytes(int n, std::span<const std::uint8_t, 80> in) { store_.WriteNodeBytes(n, in); }

 private:
  Store& store_;
};

}  // namespace store
