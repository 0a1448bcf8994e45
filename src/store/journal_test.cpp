// Finishing the unit a killed process left in its journal, and a unit that ends in an
// exception writing nothing.
#include "store/journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "store/data_file.h"
#include "store/game_config.h"
#include "store/random.h"
#include "store/store.h"
#include "testing/harness.h"

namespace store {
namespace {

// Sets up a game directory for each test, with two of its data files opened directly, beside any
// store. A kill is played by letting a Journal go out of scope without Done: its lock is let go
// while its unit stays unfinished, which is what a dead process leaves behind.
class JournalTest : public ::testing::Test {
 protected:
  JournalTest() {
    // Opening and closing a store once makes the data files, so this has to come before the Open
    // calls at the end.
    harness::TestDoor test;
    Store s(test.door, dir.path().string(), 1, 8);
    GameConfig config;
    Random random;
    s.OpenAll(config, random);
    s.CloseAll();
    for (DataFile* f : {&users, &colonies}) f->Open();
  }

  // Record n of `file` with byte 100 set to `value`, and as it is in the file now.
  StagedRecord Change(DataFile& file, std::size_t size, int n, std::uint8_t value) {
    // Builds the staged record only; the file is not written. Records count from 0, so record 5
    // starts 5 * size bytes in. `size` must be over 100, and `value` has to differ from the byte
    // there, or both images are the same.
    StagedRecord r;
    r.file = &file;
    r.offset = std::uint64_t(n) * size;
    r.before.resize(size);
    file.Read(r.offset, r.before);
    r.after = r.before;
    r.after[100] = value;
    return r;
  }
  // Takes only the offset from `r` and reads the byte from the file, so it shows what a write or
  // roll-forward left there.
  std::uint8_t ByteOf(DataFile& file, const StagedRecord& r) {
    std::array<std::uint8_t, 1> byte;
    file.Read(r.offset + 100, byte);
    return byte[0];
  }

  // Declared before the two files because their paths come from it, and so that it outlives them.
  harness::TempGameDir dir;
  DataFile users{dir.File("USERS.VTL"), dir.File("USERS.X")};
  DataFile colonies{dir.File("COLONY.VTL"), dir.File("COLONY.X")};
};

// The three records cover three states at roll-forward: 5 is already written, 40 is not written
// yet, and 41 was changed by somebody else.
TEST_F(JournalTest, AKilledUnitIsFinishedWhereNobodyChangedItsRecordsSince) {
  const StagedRecord ship = Change(users, PlayerRecord::kEncodedSize, 5, 7);
  const StagedRecord port = Change(colonies, ColonyRecord::kEncodedSize, 40, 8);
  const StagedRecord other = Change(colonies, ColonyRecord::kEncodedSize, 41, 9);
  {
    Journal journal = Journal::Open(dir.path().string(), 3, nullptr);
    const std::vector<StagedRecord> unit{ship, port, other};
    journal.Begin(unit, false);
    users.Write(ship.offset, ship.after);  // killed after the first record
  }
  // Another node changed record 41 since the kill.
  const std::array<std::uint8_t, 1> theirs{42};
  // Hits the very byte the unit would set to 9, so record 41 matches neither of its images.
  colonies.Write(other.offset + 100, theirs);

  // The result counts units, not records: one journal gives 1, although only record 40 still had
  // to be written.
  EXPECT_EQ(1, RollForwardJournals(dir.path().string(), nullptr));
  EXPECT_EQ(7, ByteOf(users, ship));
  EXPECT_EQ(8, ByteOf(colonies, port));
  EXPECT_EQ(42, ByteOf(colonies, other)) << "a record changed since is left alone";
  EXPECT_EQ(0, RollForwardJournals(dir.path().string(), nullptr)) << "done once";
}

TEST_F(JournalTest, ARunningProcessesJournalAndATornOneAreLeftAlone) {
  const StagedRecord ship = Change(users, PlayerRecord::kEncodedSize, 5, 7);
  const StagedRecord port = Change(colonies, ColonyRecord::kEncodedSize, 40, 8);
  const std::vector<StagedRecord> unit{ship, port};
  {
    Journal journal = Journal::Open(dir.path().string(), 3, nullptr);
    journal.Begin(unit, false);
    // `journal` is still in scope and holds its lock, and that alone keeps its unit from being
    // finished here.
    EXPECT_EQ(0, RollForwardJournals(dir.path().string(), nullptr)) << "its process still runs";
  }
  {
    // The lock is gone by now, so the damage has to stop the roll-forward: with one byte
    // overwritten the unit no longer counts as whole.
    std::fstream f(dir.File("NODE3.JNL"), std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(30);
    f.put('\x5A');
  }
  EXPECT_EQ(0, RollForwardJournals(dir.path().string(), nullptr));
  // Both records keep their old byte, since a torn journal is passed over entirely and not applied
  // as far as it can be read.
  EXPECT_EQ(ship.before[100], ByteOf(users, ship));
  EXPECT_EQ(port.before[100], ByteOf(colonies, port));
}

TEST_F(JournalTest, AFileMadeAnewSinceIsLeftAlone) {
  const StagedRecord ship = Change(users, PlayerRecord::kEncodedSize, 5, 7);
  {
    Journal journal = Journal::Open(dir.path().string(), 3, nullptr);
    const std::vector<StagedRecord> unit{ship, Change(colonies, ColonyRecord::kEncodedSize, 40, 8)};
    journal.Begin(unit, false);
  }
  // A new game: the same name, another file, whose bytes there look as they did before.
  users.Close();
  // The copy is made while the old file still exists, so it cannot get the same inode number. Its
  // bytes are equal, so the before-image still matches, and only the identity kept in the journal
  // tells the two files apart.
  std::filesystem::copy_file(dir.File("USERS.VTL"), dir.File("USERS.NEW"));
  std::filesystem::rename(dir.File("USERS.NEW"), dir.File("USERS.VTL"));
  ASSERT_TRUE(users.Open());
  RollForwardJournals(dir.path().string(), nullptr);
  EXPECT_EQ(ship.before[100], ByteOf(users, ship));
}

// A unit's news owed after a kill, as the file stands when the unit is finished.
TEST_F(JournalTest, TheNewsOfAKilledUnitIsAddedExactlyOnce) {
  const std::string owed = "    Alma attacked Bert!\r\n";
  // The owed line is 25 bytes long. In the third case 12 of them are already in the file, and the
  // roll-forward must complete the line without repeating its start. In the fourth, another line
  // took the place at offset 5, so the owed one goes behind it.
  const struct {
    const char* name;
    std::string after;  // NEWS.VTL once the killed unit has gone; "" for a new file
    std::string finished;
  } cases[] = {
      {"killed before its news", "Old\r\n", "Old\r\n" + owed},
      {"killed after it", "Old\r\n" + owed, "Old\r\n" + owed},
      {"killed inside the write", "Old\r\n    Alma att", "Old\r\n" + owed},
      {"another line since", "Old\r\nNew\r\n", "Old\r\nNew\r\n" + owed},
      {"replaced by a cut since", "", "Cut\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("NEWS.VTL", "Old\r\n");
    DataFile news(dir.File("NEWS.VTL"), dir.File("NEWS.X"));
    ASSERT_TRUE(news.Open());
    {
      Journal journal = Journal::Open(dir.path().string(), 3, nullptr);
      // Record size 1 and offset 5: the old line with its line end fills bytes 0 to 4, so the
      // unit's news was to start right after it.
      const std::vector<StagedAppend> appends{{&news, 1, 5, {owed.begin(), owed.end()}}};
      journal.Begin(std::vector<StagedRecord>{}, appends, false);
    }
    // A cut puts another file under the name, hence the rename. The news was owed to the old file,
    // so nothing may be added to the new one.
    if (c.after.empty()) {
      dir.Write("NEWS.X", "Cut\r\n");
      std::filesystem::rename(dir.File("NEWS.X"), dir.File("NEWS.VTL"));
    } else {
      dir.Write("NEWS.VTL", c.after);
    }
    // Also 1 when the news was already there or its file was replaced: the unit is still marked
    // done, which frees the same journal for the next case.
    EXPECT_EQ(1, RollForwardJournals(dir.path().string(), nullptr));
    EXPECT_EQ(c.finished, dir.Read("NEWS.VTL"));
  }
}

// A cut of the file first adds what a dead unit owes it, and the unit finished later adds
// nothing to the file that replaced it.
TEST_F(JournalTest, ACutSettlesTheNewsADeadUnitOwes) {
  const std::string owed = "    Alma attacked Bert!\r\n";
  dir.Write("NEWS.VTL", "Old\r\n");
  DataFile news(dir.File("NEWS.VTL"), dir.File("NEWS.X"));
  ASSERT_TRUE(news.Open());
  // A record goes into the unit beside the news, so that work remains for the roll-forward once
  // the news is settled.
  const StagedRecord ship = Change(users, PlayerRecord::kEncodedSize, 5, 7);
  {
    Journal journal = Journal::Open(dir.path().string(), 3, nullptr);
    journal.Begin(std::vector<StagedRecord>{ship}, std::vector<StagedAppend>{{&news, 1, 5, {owed.begin(), owed.end()}}},
                  false);
  }
  // Must run before the rename below, while the name still leads to the file the news was meant
  // for.
  SettleNewsAppends(dir.path().string(), news, 1, "", nullptr);
  EXPECT_EQ("Old\r\n" + owed, dir.Read("NEWS.VTL"));
  SettleNewsAppends(dir.path().string(), news, 1, "", nullptr);
  EXPECT_EQ("Old\r\n" + owed, dir.Read("NEWS.VTL")) << "settled once";
  // The cut keeps the last line only.
  dir.Write("NEWS.X", owed);
  std::filesystem::rename(dir.File("NEWS.X"), dir.File("NEWS.VTL"));
  // Settling covered the news only. The unit was still pending for its record, so it counts as
  // finished now.
  EXPECT_EQ(1, RollForwardJournals(dir.path().string(), nullptr));
  EXPECT_EQ(owed, dir.Read("NEWS.VTL"));
  EXPECT_EQ(7, ByteOf(users, ship)) << "the records are finished as ever";
}

TEST_F(JournalTest, AUnitEndingInAnExceptionWritesNothing) {
  harness::TestDoor test;
  Store s(test.door, dir.path().string(), 1, 8);
  GameConfig config;
  Random random;
  s.OpenAll(config, random);
  s.currentPlayer = 1;
  s.LoadCurrentPlayer();
  const Comp credits = s.player.credits;
  const int news = s.PlayerNewsCount();
  // Unit has to pass the exception on to its caller after dropping what was staged.
  EXPECT_THROW(s.Unit([&] {
    s.UpdateCurrentPlayer([](PlayerRecord& p) { p.credits += 5; });
    s.UpdateColony(40, [](ColonyRecord& c) { c.money += 5; });
    PlayerNewsRecord line;
    line.recipient = 2;
    s.AppendPlayerNews(line);
    s.AppendNewsLine("    Alma paid Bert.");
    // Inside the unit its own changes can already be seen, so the checks after the throw prove
    // that they were taken back.
    EXPECT_EQ(credits + 5, s.player.credits);
    throw std::runtime_error("stop");
  }), std::runtime_error);
  EXPECT_EQ(credits, s.player.credits);
  EXPECT_EQ(news, s.PlayerNewsCount()) << "its news went with it";
  EXPECT_FALSE(std::filesystem::exists(dir.File("NEWS.VTL")));
  // Reads the stored record into a separate variable, because `s.player` is only the copy in
  // memory and was checked above.
  PlayerRecord rec;
  s.ReadPlayer(1, rec);
  EXPECT_EQ(credits, rec.credits);
}

}  // namespace
}  // namespace store
