/*
 * Seeds a store with test records and reads them back. The placing helpers overwrite a whole
 * record by number and, for colonies, ports and drones, set the matching flag in the sector within
 * the same unit. The helpers for the current player go through ChangePlayer, which needs a current
 * player and refreshes store.player after saving. The reading helpers fill a record of their own
 * instead of store.player.
 */
#include "testing/test_records.h"

#include "store/galaxy.h"
#include "store/store.h"
#include "store/test_record_writer.h"

namespace harness {

store::PlayerRecord StartingShip(const std::string& alias) {
  store::PlayerRecord rec;
  rec.inUse = 1;
  rec.alias.set(alias);
  rec.bbsName.set(alias);
  rec.energy = 1000;
  rec.shipFlags = 1;
  store::FitStartingShip(rec);
  return rec;
}

void PlacePlayer(store::Store& store, int p, const std::string& alias, int sector,
                 const PlayerChange& fit) {
  // The old record is replaced outright, and fit runs last so its values win over StartingShip's.
  // An empty fit is skipped, since calling an empty std::function throws.
  store.UpdatePlayer(p, [&](store::PlayerRecord& rec) {
    rec = StartingShip(alias);
    if (fit) fit(rec);
  });
  store.SetPlayerSector(p, sector);
}

void PlaceColony(store::Store& store, int n, const store::ColonyRecord& rec, int flag) {
  store.Unit([&] {
    store.UpdateColony(n, [&](store::ColonyRecord& stored) { stored = rec; });
    store.UpdateSector(n, [&](store::SectorRecord& sector) {
      // Clears both flags first, so the sector never ends up as colony and port at once; the other
      // bits, such as a drone's, stay.
      sector.contents = static_cast<std::int16_t>(sector.contents & ~(store::FlagBit(store::kFlagColony) | store::FlagBit(store::kFlagPort)));
      if (flag != 0) sector.contents = static_cast<std::int16_t>(sector.contents | store::FlagBit(flag));
    });
  });
}

void PlacePort(store::Store& store, int n, const store::ColonyRecord& rec) {
  PlaceColony(store, n, rec, store::kFlagPort);
}

void PlaceDrone(store::Store& store, int n, const store::DroneRecord& rec) {
  store.Unit([&] {
    store.UpdateDrone(n, [&](store::DroneRecord& stored) { stored = rec; });
    store.UpdateSector(n, [&](store::SectorRecord& sector) {
      sector.contents = static_cast<std::int16_t>(sector.contents | store::FlagBit(store::kFlagDrone));
    });
  });
}

void SetContents(store::Store& store, int n, std::int16_t contents) {
  store.Sector(n).contents = contents;
  store::RecordWriter(store).WriteSector(n);
}

void SetWarps(store::Store& store, int n, std::initializer_list<int> warps) {
  store::SectorRecord& sector = store.Sector(n);
  // Slots past the given list stay 0: {5, 9} stores 5, 9 and then zeros. The list must fit the
  // sector's warps array.
  sector.warps.fill(0);
  std::size_t slot = 0;
  for (int w : warps) sector.warps[slot++] = static_cast<std::int16_t>(w);
  store::RecordWriter(store).WriteSector(n);
}

store::PlayerRecord ChangePlayer(store::Store& store, const PlayerChange& change) {
  store.UpdateCurrentPlayer(change);
  store.LoadCurrentPlayer();
  return store.player;
}

void SetCredits(store::Store& store, store::Comp credits) {
  ChangePlayer(store, [&](store::PlayerRecord& p) { p.credits = credits; });
}

void GiveDevice(store::Store& store, int slot, const store::DeviceSlot& device) {
  ChangePlayer(store, [&](store::PlayerRecord& p) {
    // Slots count from 1, so slot 15 is devices[14].
    p.devices[static_cast<std::size_t>(slot - 1)] = device;
  });
}

store::PlayerRecord StoredPlayer(store::Store& store, int p) {
  store::PlayerRecord rec;
  store.ReadPlayer(p, rec);
  return rec;
}

store::ColonyRecord StoredColony(store::Store& store, int n) {
  store::ColonyRecord rec;
  store.ReadColony(n, rec);
  return rec;
}

store::DroneRecord StoredDrone(store::Store& store, int n) {
  store::DroneRecord rec;
  store.ReadDrone(n, rec);
  return rec;
}

std::vector<std::string> PersonalNews(store::Store& store, int p) {
  std::vector<std::string> texts;
  // Stops before the count, so a count of 1 gives an empty list.
  for (int n = 1; n < store.PlayerNewsCount(); ++n) {
    store::PlayerNewsRecord rec;
    store.ReadPlayerNews(n, rec);
    if (rec.recipient == p) texts.push_back(rec.text.str());
  }
  return texts;
}

}  // namespace harness
