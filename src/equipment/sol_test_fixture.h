#pragma once
// Test-only: a new player on node 1 in sector 1, with verbs to shape the ship and run
// one SOL dialogue on typed answers.
#include <gtest/gtest.h>

#include <string>

#include "store/device_catalog.h"
#include "store/records.h"
#include "store/store.h"
#include "testing/test_node.h"
#include "visit/game.h"

namespace equipment::testing {

class SolTest : public ::testing::Test {
 protected:
  SolTest() { node.CreatePlayer(); }

  // The player as USERS.VTL holds it.
  store::PlayerRecord Saved() {
    return harness::StoredPlayer(node.store, node.store.currentPlayer);
  }
  void Change(const harness::PlayerChange& change) { harness::ChangePlayer(node.store, change); }
  void SetCredits(store::Comp credits) { harness::SetCredits(node.store, credits); }
  // Slot n (1..15).
  void SetSlot(int n, const store::DeviceSlot& slot) { harness::GiveDevice(node.store, n, slot); }
  void FillAllSlots() {
    Change([](store::PlayerRecord& p) {
      for (auto& slot : p.devices)
        if (slot.kind == 0) slot = store::MakeDevice(3, 1);
    });
  }

  harness::TempGameDir dir;
  harness::TestNode node{dir};
};

}  // namespace equipment::testing
