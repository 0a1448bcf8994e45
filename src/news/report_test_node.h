#pragma once
// Test-only: a logged-on player on a fresh galaxy, with hand-placed colonies, ports,
// drones and other players, for the computer's reports and the rankings.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "store/records.h"
#include "store/store.h"
#include "store/test_record_writer.h"
#include "testing/harness.h"
#include "testing/test_node.h"
#include "visit/game.h"

namespace news::testing {

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    node.CreatePlayer();
    me = node.store.currentPlayer;
    node.ClearReceived();
  }

  // A colony or port (flag) in sector n, replacing whatever the galaxy put there.
  void Place(int n, int flag, const std::string& name, int owner,
             const std::array<store::Comp, 5>& stock = {}, store::Comp colonists = 0) {
    store::ColonyRecord rec;
    rec.name.set(name);
    rec.owner = static_cast<std::int16_t>(owner);
    rec.stock = stock;
    rec.colonists = colonists;
    store::RecordWriter(node.store).WriteColony(n, rec);
    node.store.Sector(n).contents = 0;
    store::RecordWriter raw(node.store);
    raw.SetSectorFlag(n, flag);
    raw.WriteSector(n);
  }

  void PlaceDrone(int n, int owner, store::Comp energy, store::Comp torpedoes) {
    store::DroneRecord rec;
    rec.owner = static_cast<std::int16_t>(owner);
    rec.energy = energy;
    rec.torpedoes = torpedoes;
    store::RecordWriter raw(node.store);
    raw.WriteDrone(n, rec);
    raw.SetSectorFlag(n, store::kFlagDrone);
    raw.WriteSector(n);
  }

  // Empties sectors first..last of ports, colonies and drones.
  void ClearSectors(int first, int last) {
    for (int n = first; n <= last; ++n) {
      node.store.Sector(n).contents = 0;
      store::RecordWriter(node.store).WriteSector(n);
    }
  }

  std::string Run(void (*dialogue)(Game&), const std::string& keys = "") {
    node.ClearReceived();
    node.Type(keys);
    EXPECT_EQ(harness::TestNode::End::kReturned, node.Run(dialogue));
    return node.CallerText();
  }

  harness::TempGameDir dir;
  harness::TestNode node{dir};
  int me = 0;
};

}  // namespace news::testing
