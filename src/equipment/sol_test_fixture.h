#pragma once
// Test-only: a new player on node 1 in sector 1, with verbs to shape the ship and run
// one SOL dialogue on typed answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "store/device_catalog.h"
#include "store/records.h"
#include "store/store.h"
#include "store/test_record_writer.h"
#include "testing/harness.h"
#include "testing/test_node.h"
#include "visit/game.h"

namespace equipment::testing {

class SolTest : public ::testing::Test {
 protected:
  SolTest() { node.CreatePlayer(); }

  // What the caller read while `dialogue` ran on `keys`; it must return by itself.
  std::string Run(const std::function<void(Game&)>& dialogue, std::string_view keys) {
    node.ClearReceived();
    node.Type(keys);
    EXPECT_EQ(harness::TestNode::End::kReturned, node.Run(dialogue)) << node.CallerText();
    return node.CallerText();
  }
  // The player as USERS.VTL holds it.
  store::PlayerRecord Saved() {
    store::PlayerRecord rec;
    node.store.ReadPlayer(node.store.currentPlayer, rec);
    return rec;
  }
  void Change(const std::function<void(store::PlayerRecord&)>& change) {
    node.store.LoadCurrentPlayer();
    change(node.store.player);
    store::RecordWriter(node.store).SaveCurrentPlayer();
  }
  void SetCredits(store::Comp credits) {
    Change([&](store::PlayerRecord& p) { p.credits = credits; });
  }
  // Slot n (1..15).
  void SetSlot(int n, const store::DeviceSlot& slot) {
    Change([&](store::PlayerRecord& p) { p.devices[static_cast<std::size_t>(n - 1)] = slot; });
  }
  void FillAllSlots() {
    Change([](store::PlayerRecord& p) {
      for (auto& slot : p.devices)
        if (slot.kind == 0) slot = store::MakeDevice(3, 1);
    });
  }
  static bool Has(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
  }

  harness::TempGameDir dir;
  harness::TestNode node{dir};
};

}  // namespace equipment::testing
