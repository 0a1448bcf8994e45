#pragma once
// Holding the in-memory sector and player-sector tables still for a loop over many
// sectors or players.
namespace store {
class Store;
}

namespace visit {

// Polls the sector changes once and holds the sector table for a loop over every
// sector; polling resumes when the batch ends.
class SectorBatch {
 public:
  explicit SectorBatch(store::Store& store);
  ~SectorBatch();
  SectorBatch(const SectorBatch&) = delete;
  SectorBatch& operator=(const SectorBatch&) = delete;

 private:
  store::Store& store_;
  bool wasHeld_;
};

// Refreshes the player-sector table once and holds it for a loop over all players;
// polling resumes when the batch ends.
class PlayerSectorBatch {
 public:
  explicit PlayerSectorBatch(store::Store& store);
  ~PlayerSectorBatch();
  PlayerSectorBatch(const PlayerSectorBatch&) = delete;
  PlayerSectorBatch& operator=(const PlayerSectorBatch&) = delete;

 private:
  store::Store& store_;
  bool wasHeld_;
};

}  // namespace visit
