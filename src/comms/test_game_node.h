#pragma once
// Test-only: a test node on a shared directory with the few verbs the movement and
// node-message tests need (a player on board, hand-made warps, the waiting messages).
#include <initializer_list>
#include <string>

#include "comms/node_table.h"
#include "doorkit/door.h"
#include "store/galaxy.h"
#include "store/store.h"
#include "store/test_record_writer.h"
#include "testing/harness.h"
#include "testing/test_node.h"
#include "visit/game.h"

namespace comms::testing {

struct GameNode {
  // The first node on a directory creates the galaxy. Markers and change bits left by
  // the creation are settled so the tests start from a quiet system.
  GameNode(const harness::TempGameDir& dir, int number)
      : node(dir, harness::TestNodeOptions{.node = number}),
        test(node.io),
        store(node.store),
        game(node.game) {
    test.AdvanceClock(1);
    store.PollSectorChanges();
    store.PollUserSectorChanges();
  }

  // Seats player `p` on this node: a starting ship with `energy`, in `sector`.
  void Board(int p, const std::string& alias, int sector, store::Comp energy = 1000) {
    store::PlayerRecord rec;
    rec.inUse = 1;
    rec.alias.set(alias);
    rec.bbsName.set(alias);
    rec.energy = energy;
    rec.shipFlags = 1;  // a ship to play with
    store::FitStartingShip(rec);
    store::RecordWriter(store).WritePlayer(p, rec);
    store.currentPlayer = static_cast<std::int16_t>(p);
    store.LoadCurrentPlayer();
    store.currentSector = static_cast<std::int16_t>(sector);
    store.SaveCurrentSector();
    RegisterNode(game);
  }

  // Hand-made warps for sector n, stored so every node reads the same.
  void SetWarps(int n, std::initializer_list<int> warps) {
    store::SectorRecord& sector = store.Sector(n);
    sector.warps.fill(0);
    std::size_t slot = 0;
    for (int w : warps) sector.warps[slot++] = static_cast<std::int16_t>(w);
    store::RecordWriter(store).WriteSector(n);
  }

  // Lets a second pass on the clock so the next lookup polls the change markers.
  void Tick() { test.AdvanceClock(1); }

  // Everything waiting for this node, as the main prompt would show it.
  std::string Messages() {
    test.ClearReceived();
    if (HasNodeMessages(store, store.nodeNumber())) ShowNodeMessages(game, store.nodeNumber());
    return test.CallerText();
  }

  std::string Run(void (*command)(Game&), const std::string& keys) {
    test.ClearReceived();
    test.Type(keys);
    command(game);
    return test.CallerText();
  }

  harness::TestNode node;
  harness::TestDoor& test;
  store::Store& store;
  Game& game;
};

}  // namespace comms::testing
