// The sector view on hand-made sectors.
#include "visit/sector_view.h"

#include <gtest/gtest.h>

#include <map>

#include "store/device_catalog.h"
#include "store/test_record_writer.h"
#include "testing/harness.h"
#include "testing/test_node.h"
#include "visit/new_ship.h"

namespace {

using harness::TestNode;

constexpr int kSector = 77;

// Each test starts with a player in sector 77, which has two warps and nothing else. Tests add
// ports, drones or ships and compare the text the caller receives.
class SectorViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    node.CreatePlayer();
    store::Store& s = node.store;
    s.Sector(kSector) = store::SectorRecord{};
    // The zero between the two warps checks that gaps are skipped, not taken as the end of the
    // list.
    s.Sector(kSector).warps = {12, 0, 1999, 0, 0, 0, 0, 0};
    // The sector is written out as well as set in memory, because ShowSector refreshes it before
    // drawing.
    store::RecordWriter(s).WriteSector(kSector);
    s.currentSector = kSector;
    s.SaveCurrentSector();
    node.ClearReceived();
  }

  std::string View() {
    // Drops output from setup or an earlier view, so the result is exactly one drawing.
    node.ClearReceived();
    visit::ShowSector(node.game, kSector);
    return node.CallerText();
  }

  // Another player in the sector, with a new ship.
  store::PlayerRecord& AddPlayer(int n, const std::string& alias) {
    // A map keeps references to its elements valid when others are added, so a test can hold one
    // ship while it makes the next. Changes reach the store only through Save.
    store::PlayerRecord& rec = others[n];
    rec = store::PlayerRecord{};
    rec.inUse = 1;
    rec.alias.set(alias);
    rec.bbsName.set(alias);
    visit::NewShip(rec, node.game.config);
    return rec;
  }
  // Both steps are needed: the position makes the view find the player, and the record supplies
  // his name and label.
  void Save(int n) {
    store::RecordWriter(node.store).WritePlayer(n, others[n]);
    node.store.SetPlayerSector(n, kSector);
  }

  void SetPort(const std::array<store::Comp, 5>& stock, store::Comp colonists) {
    store::ColonyRecord port;
    port.name.set("Vega Exchange");
    port.stock = stock;
    port.colonists = colonists;
    harness::PlacePort(node.store, kSector, port);
  }

  // Declared before the node that uses it, so the directory is made first and destroyed last.
  harness::TempGameDir dir;
  TestNode node{dir};
  std::map<int, store::PlayerRecord> others;
};

TEST_F(SectorViewTest, EmptySectorAloneListsOnlyFilledWarps) {
  EXPECT_EQ("\nSystem: 77\nWarps lead to: 12, 1999\n", View());
}

// Stock equal to the demand is not offered: with 100 colonists, 100 of the first commodity gives
// "None" and 101 gives "FRM". With no colonists, a stock of 1 is enough.
TEST_F(SectorViewTest, PortSellsWhatExceedsItsDemand) {
  struct Case {
    std::array<store::Comp, 5> stock;
    store::Comp colonists;
    std::string selling;
  };
  const Case cases[] = {
      {{100, 300, 500, 200, 0}, 100, "None"},
      {{101, 0, 0, 0, 0}, 100, "FRM"},
      {{0, 301, 0, 201, 1}, 100, "MET/ENE/PRD"},
      {{1, 1, 1, 1, 0}, 0, "FRM/MET/IND/ENE"},
  };
  for (const Case& c : cases) {
    SetPort(c.stock, c.colonists);
    EXPECT_NE(std::string::npos, View().find("Port: Vega Exchange, Selling: " + c.selling + "\n"))
        << c.selling;
  }
}

TEST_F(SectorViewTest, OtherPlayersWithTheirLabels) {
  AddPlayer(3, "ZED ARMED");
  Save(3);
  store::PlayerRecord& wreck = AddPlayer(4, "RUSTY");
  // No devices at all makes the ship crippled, while player 5 keeps his devices and is defenseless
  // through zero energy alone.
  wreck.devices = {};
  Save(4);
  AddPlayer(5, "DRY TANK").energy = 0;
  Save(5);
  const std::string text = View();
  EXPECT_NE(std::string::npos,
            text.find("Other Players:\n"
                      "    Zed Armed with 250 phaser and 250 shield.\n"
                      "    Rusty [crippled]\n"
                      "    Dry Tank [defenseless]\n"
                      "Warps lead to: "));
}

// The viewer himself is in the sector, so the missing heading shows that he is skipped as well as
// the player one sector further on.
TEST_F(SectorViewTest, PlayersElsewhereAndTheViewerAreNotListed) {
  AddPlayer(3, "FAR AWAY");
  store::RecordWriter(node.store).WritePlayer(3, others[3]);
  node.store.SetPlayerSector(3, kSector + 1);
  EXPECT_EQ(std::string::npos, View().find("Other Players:"));
}

TEST_F(SectorViewTest, DroneAndColony) {
  store::DroneRecord drone;
  drone.owner = node.store.currentPlayer;
  drone.program = 3;
  drone.devices[0] = store::MakeDevice(10, 2);  // cloak 20, but the owner sees it
  harness::PlaceDrone(node.store, kSector, drone);
  store::ColonyRecord colony;
  colony.name.set("New Hope");
  colony.owner = node.store.currentPlayer;
  harness::PlaceColony(node.store, kSector, colony);
  // Comparing the whole text also fixes the order of the lines and shows that no other line
  // appears.
  EXPECT_EQ(
      "\nSystem: 77\n"
      "Drone: Charge Toll, Belonging to you, Cloaked 20%.\n"
      "Colony: New Hope\n"
      "Warps lead to: 12, 1999\n",
      View());

  drone.owner = 3;
  drone.program = 2;
  drone.devices[0] = store::DeviceSlot{};
  // The sector already has its drone, so rewriting the record is enough to change the owner and
  // program.
  store::RecordWriter(node.store).WriteDrone(kSector, drone);
  AddPlayer(3, "OTHER ONE");
  // The record is saved because the drone line takes its owner's name from the store; no position
  // is needed for that.
  store::RecordWriter(node.store).WritePlayer(3, others[3]);
  EXPECT_NE(std::string::npos, View().find("Drone: Hostile, Belonging to Other One.\n"));
}

}  // namespace
