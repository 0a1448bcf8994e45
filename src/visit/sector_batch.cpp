/*
 * Scope guards that poll a table once, then hold it by a store flag until they are destroyed.
 */
#include "visit/sector_batch.h"

#include "store/store.h"

namespace visit {

SectorBatch::SectorBatch(store::Store& store) : store_(store), wasHeld_(store.batchSectors) {
  store_.PollSectorChanges();
  store_.batchSectors = true;
}

// Restoring the earlier value lets an inner batch end without releasing an outer one.
SectorBatch::~SectorBatch() { store_.batchSectors = wasHeld_; }

PlayerSectorBatch::PlayerSectorBatch(store::Store& store)
    : store_(store), wasHeld_(store.batchPlayerSectors) {
  store_.PollUserSectorChanges();
  store_.batchPlayerSectors = true;
}

PlayerSectorBatch::~PlayerSectorBatch() { store_.batchPlayerSectors = wasHeld_; }

}  // namespace visit
