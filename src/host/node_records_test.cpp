// Clearing a killed door's node record.
#include "host/node_records.h"

#include <gtest/gtest.h>

#include "store/data_file.h"
#include "store/game_config.h"
#include "store/journal.h"
#include "store/random.h"
#include "store/records.h"
#include "store/store.h"
#include "testing/harness.h"

namespace host {
namespace {

// Leaves node 3 with a journal that was begun but never applied, then checks that ClearNodeRecord
// carries the change into USERS.VTL. The block above the data file opens and closes a store first,
// so that the game's files are there.
TEST(ClearNodeRecord, FinishesTheKilledDoorsChangeFirst) {
  harness::TempGameDir dir;
  {
    harness::TestDoor test;
    store::Store s(test.door, dir.path().string(), 1, 8);
    store::GameConfig config;
    store::Random random;
    s.OpenAll(config, random);
    s.CloseAll();
  }
  store::DataFile users{dir.File("USERS.VTL"), dir.File("USERS.X")};
  ASSERT_TRUE(users.Open());
  store::StagedRecord ship;
  ship.file = &users;
  ship.offset = 5 * store::PlayerRecord::kEncodedSize;
  ship.before.resize(store::PlayerRecord::kEncodedSize);
  users.Read(ship.offset, ship.before);
  ship.after = ship.before;
  // Only byte 100 of record 5 differs between before and after, so reading a 7 there proves that
  // the journal was applied.
  ship.after[100] = 7;
  {
    // The door on node 3 wrote its journal and was killed before its first record.
    store::Journal journal = store::Journal::Open(dir.path().string(), 3, nullptr);
    // Begin only writes the journal here; the users file still holds the old bytes.
    journal.Begin(std::vector<store::StagedRecord>{ship}, false);
  }

  EXPECT_TRUE(ClearNodeRecord(dir.path().string(), 3));
  std::array<std::uint8_t, 1> byte{};
  users.Read(ship.offset + 100, byte);
  EXPECT_EQ(7, byte[0]);
  EXPECT_EQ(0, store::RollForwardJournals(dir.path().string(), nullptr)) << "nothing left to finish";
}

}  // namespace
}  // namespace host
