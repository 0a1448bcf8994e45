#pragma once
// Records a test puts in place before it talks to the game: players, ports, colonies,
// drones, warps, the current player's ship. Players, colonies (with their values) and
// drones go through the store's record transactions as the game's own changes do; a
// sector's contents and warps, which the galaxy's making alone sets, are written raw.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "store/records.h"
#include "store/store.h"

namespace harness {

using PlayerChange = std::function<void(store::PlayerRecord&)>;

// A ship to play with: in use, `alias` as alias and BBS name, the starting devices,
// 1000 energy.
store::PlayerRecord StartingShip(const std::string& alias);
// Player p as StartingShip(alias) changed by `fit`, standing in `sector`.
void PlacePlayer(store::Store& store, int p, const std::string& alias, int sector,
                 const PlayerChange& fit = {});
// Record n holds `rec` and sector n shows it under `flag` (a colony or a port flag, or
// 0 for a planet nobody has found); any other colony or port flag there is cleared.
void PlaceColony(store::Store& store, int n, const store::ColonyRecord& rec,
                 int flag = store::kFlagColony);
void PlacePort(store::Store& store, int n, const store::ColonyRecord& rec);
void PlaceDrone(store::Store& store, int n, const store::DroneRecord& rec);
// Sector n shows exactly the flags in `contents`.
void SetContents(store::Store& store, int n, std::int16_t contents);
// Hand-made warps for sector n, stored so every node reads the same.
void SetWarps(store::Store& store, int n, std::initializer_list<int> warps);

// The current player's record as stored, changed by `change` and saved.
store::PlayerRecord ChangePlayer(store::Store& store, const PlayerChange& change);
void SetCredits(store::Store& store, store::Comp credits);
// Device slot n (1..15) of the current player's ship.
void GiveDevice(store::Store& store, int slot, const store::DeviceSlot& device);

// Records as stored.
store::PlayerRecord StoredPlayer(store::Store& store, int p);
store::ColonyRecord StoredColony(store::Store& store, int n);
store::DroneRecord StoredDrone(store::Store& store, int n);
// The personal news lines queued for player p, oldest first.
std::vector<std::string> PersonalNews(store::Store& store, int p);

}  // namespace harness
