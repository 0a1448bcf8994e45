#pragma once
// Holding the in-memory sector table still for a loop over many sectors.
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

}  // namespace visit
