#pragma once
// Test-only: hand-made sectors for the probe and scan tests. The galaxy around them is
// the generated one; the fixture empties every sector it touches of contents and ships.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "comms/test_game_node.h"
#include "store/device_catalog.h"
#include "store/galaxy.h"
#include "store/test_record_writer.h"

namespace navigation::testing {

class SectorFixture : public ::testing::Test {
 protected:
  static constexpr int kHome = 10;

  SectorFixture() { one.Board(1, "TEST PILOT", kHome); }

  // Sector n with these warps and nothing in it.
  void Sector(int n, std::initializer_list<int> warps) {
    one.store.Sector(n).contents = 0;
    one.SetWarps(n, warps);
    for (int p = 2; p <= store::kPlayerCount; ++p)
      if (one.store.PlayerSector(p) == n) one.store.SetPlayerSector(p, 0);
  }
  // `stock` against `colonists`: a stock above need factor * colonists is for sale.
  store::ColonyRecord Port(int n, const std::string& name, std::array<store::Comp, 5> stock,
                           store::Comp colonists) {
    store::ColonyRecord port;
    port.name.set(name);
    port.stock = stock;
    port.colonists = colonists;
    port.production = {10, 20, 30, 40, 50};
    Put(n, store::kFlagPort, port);
    return port;
  }
  void Colony(int n, const std::string& name) {
    store::ColonyRecord colony;
    colony.name.set(name);
    Put(n, store::kFlagColony, colony);
  }
  void Drone(int n, const store::DroneRecord& drone) {
    store::RecordWriter raw(one.store);
    raw.WriteDrone(n, drone);
    raw.SetSectorFlag(n, store::kFlagDrone);
    raw.WriteSector(n);
  }
  // Player p with a starting ship (250 phaser, 250 shield) in sector n.
  void Ship(int p, const std::string& alias, int n) {
    store::PlayerRecord rec;
    rec.inUse = 1;
    rec.alias.set(alias);
    rec.bbsName.set(alias);
    rec.energy = 500;
    store::FitStartingShip(rec);
    store::RecordWriter(one.store).WritePlayer(p, rec);
    one.store.SetPlayerSector(p, n);
  }
  // The current player's record, changed by `change` and saved.
  template <typename F>
  void ChangePlayer(F change) {
    one.store.LoadCurrentPlayer();
    change(one.store.player);
    store::RecordWriter(one.store).SaveCurrentPlayer();
  }
  std::string Run(void (*command)(Game&), const std::string& keys) {
    return one.Run(command, keys);
  }

  harness::TempGameDir dir;
  comms::testing::GameNode one{dir, 1};

 private:
  void Put(int n, int flag, const store::ColonyRecord& rec) {
    store::RecordWriter raw(one.store);
    raw.WriteColony(n, rec);
    raw.SetSectorFlag(n, flag);
    raw.WriteSector(n);
  }
};

}  // namespace navigation::testing
