// A door killed at each write of a change of several records, then started again: the
// change is there whole or not at all, credits and goods add up, and the records agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "visit/ship_stats.h"
#include "game_fixture.h"
#include "store/game_config.h"
#include "store/records.h"
#include "store/test_record_writer.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameFixture;
using store::Comp;

constexpr int kSector = 77;
constexpr int kMetals = 2;
constexpr Comp kRich = 1000000;
constexpr int kNextSector = 78;
constexpr int kChargeToll = 3;  // the drone program
constexpr Comp kStartEnergy = 1500;

// Credits and metals of player 1 and the port together.
struct Totals {
  Comp credits = 0;
  Comp metals = 0;
};

Totals TotalsOf(GameFixture& game) {
  const store::PlayerRecord ship = game.Player(1);
  const store::ColonyRecord port = game.Colony(kSector);
  return {ship.credits + port.money, visit::CargoCarried(ship, kMetals) + port.stock[kMetals - 1]};
}

struct Step {
  std::string keys;
  std::string until;
};

// One change: the state before it, the caller's keys from the main prompt back to it,
// and what must hold after any kill and the next start (`done`: the change is there).
struct Change {
  const char* name;
  // Writes the change makes (records next to each other in a file go in one, a news
  // file's lines in one): a kill before each, the journal and the done mark.
  int records;
  std::function<void(store::Store&)> setUp;
  std::vector<Step> steps;
  std::function<void(GameFixture&, const Totals&)> check;
};

void CopyFiles(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::directory_iterator(to))
    if (entry.is_regular_file()) fs::remove(entry.path());
  for (const auto& entry : fs::directory_iterator(from))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename());
}

// Keys and answers until the caller is back at the main prompt and has quit; false as
// soon as the program has died.
bool Play(e2e::PtySession& node, const std::vector<Step>& steps) {
  constexpr auto kWait = e2e::kStep;
  if (!node.WaitForUnlessEnded("Main command (?=Help) ? ", kWait)) return false;
  for (const Step& step : steps) {
    node.Send(step.keys + "\r");
    if (!node.WaitForUnlessEnded(step.until, kWait)) return false;
  }
  node.Send("Q\r");
  if (!node.WaitForUnlessEnded("are you sure (Y/N) ? ", kWait)) return false;
  node.Send("Y\r");
  return true;
}

void PutPort(store::Store& s, const store::ColonyRecord& port, int sector) {
  store::RecordWriter(s).WriteColony(sector, port);
  s.Sector(sector).contents = 1 << (store::kFlagPort - 1);
  store::RecordWriter(s).WriteSector(sector);
}

void SetCredits(store::Store& s, int n, Comp credits) {
  store::PlayerRecord rec;
  s.ReadPlayer(n, rec);
  rec.credits = credits;
  store::RecordWriter(s).WritePlayer(n, rec);
}

// The value record of the sector's colony is the one its colony gives.
void ExpectValueAgrees(GameFixture& game, int sector) {
  game.Edit([&](store::Store& s) {
    store::ColonyRecord colony;
    s.ReadColony(sector, colony);
    store::ColonyValueRecord value;
    s.ReadColonyValue(sector, value);
    EXPECT_EQ(colony.owner, value.owner);
    EXPECT_EQ(store::ColonyValue(colony, s.config().torpedoCost), value.value);
    EXPECT_EQ(colony.name.str(), value.name.str());
  });
}

// How often `text` is in the news file `name` (NEWS.VTL, or USERNEWS.VTL's records).
int NewsCount(GameFixture& game, const char* name, const std::string& text) {
  const std::string bytes = game.dir.Read(name);
  int count = 0;
  for (std::size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1)) ++count;
  return count;
}

const Change kChanges[] = {
    {"a deal", 3,
     [](store::Store& s) {
       PutPort(s, e2e::MakePort(store::kFirstRace, kMetals, 200, 100000), kSector);
     },
     {{"P", "Buy how many [75] ? "}, {"75", "Is it a deal (Y/N) ? "}, {"Y", "Main command (?=Help) ? "}},
     [](GameFixture& game, const Totals& before) {
       const Totals after = TotalsOf(game);
       EXPECT_EQ(before.credits, after.credits);
       EXPECT_EQ(before.metals, after.metals);
       ExpectValueAgrees(game, kSector);
     }},
    {"buying a port from its owner", 3,
     [](store::Store& s) {
       store::ColonyRecord port = e2e::MakePort(2, kMetals, 0, 100000);
       port.flags = static_cast<std::uint8_t>(port.flags | store::kColonyForSale);
       port.askingPrice = 100000;
       PutPort(s, port, kSector);
       SetCredits(s, 1, kRich);
       SetCredits(s, 2, 0);
     },
     {{"PC", "Port command (?=Help) ? "},
      {"U", "Wanna buy it (Y/N) ? "},
      {"Y", "Port command (?=Help) ? "},
      {"Q", "Main command (?=Help) ? "}},
     [](GameFixture& game, const Totals&) {
       const Comp buyer = game.Player(1).credits;
       const Comp seller = game.Player(2).credits;
       const int owner = game.Colony(kSector).owner;
       EXPECT_EQ(kRich, buyer + seller);
       EXPECT_EQ(owner == 1 ? 100000 : 0, seller) << "owner " << owner;
       ExpectValueAgrees(game, kSector);
     }},
    {"founding a colony", 5,
     [](store::Store& s) {
       s.Sector(kSector).contents = 0;
       store::RecordWriter(s).WriteSector(kSector);
       store::ColonyRecord planet;
       planet.production.fill(50);
       store::RecordWriter(s).WriteColony(kSector, planet);
       SetCredits(s, 1, kRich);
     },
     {{"L", "Go for it (Y/N) ? "},
      {"Y", "Ok. What do you want to name it ? "},
      {"Alpha", "Planet command (?=Help) ? "},
      {"L", "Main command (?=Help) ? "}},
     [](GameFixture& game, const Totals&) {
       const bool founded = game.Colony(kSector).owner == 1;
       EXPECT_EQ(founded, game.SectorHas(kSector, store::kFlagColony));
       EXPECT_EQ(founded, game.Player(1).credits < kRich);
       if (founded) {
         EXPECT_EQ("Alpha", game.Colony(kSector).name.str());
       }
       ExpectValueAgrees(game, kSector);
       EXPECT_EQ(founded ? 1 : 0, NewsCount(game, "NEWS.VTL", "colonized a world and named it Alpha"));
     }},
    {"conquering a defenceless planet", 4,
     [](store::Store& s) {
       store::ColonyRecord planet;
       planet.name.set("Beta");
       planet.owner = 2;
       planet.production.fill(50);
       store::RecordWriter(s).WriteColony(kSector, planet);
       s.Sector(kSector).contents = 1 << (store::kFlagColony - 1);
       store::RecordWriter(s).WriteSector(kSector);
     },
     {{"L", "Attempt a raid (Y/N) ? "}, {"Y", "Planet command (?=Help) ? "}, {"L", "Main command (?=Help) ? "}},
     [](GameFixture& game, const Totals&) {
       // The planet, its value and both news lines: all or none, each line once.
       const bool conquered = game.Colony(kSector).owner == 1;
       ExpectValueAgrees(game, kSector);
       EXPECT_EQ(conquered ? 1 : 0, NewsCount(game, "NEWS.VTL", "successfully conquered the planet!"));
       EXPECT_EQ(conquered ? 1 : 0, NewsCount(game, "USERNEWS.VTL", "captured planet: Beta"));
     }},
    {"paying a drone's toll", 2,
     [](store::Store& s) {
       s.Sector(kSector).warps[0] = kNextSector;
       store::RecordWriter(s).WriteSector(kSector);
       s.Sector(kNextSector).warps[0] = kSector;
       s.Sector(kNextSector).contents = 1 << (store::kFlagDrone - 1);
       store::RecordWriter(s).WriteSector(kNextSector);
       store::DroneRecord drone;
       drone.owner = 2;
       drone.program = kChargeToll;
       drone.tollFee = 1000;
       store::RecordWriter(s).WriteDrone(kNextSector, drone);
       SetCredits(s, 1, kRich);
       SetCredits(s, 2, 0);
     },
     {{"M", "Move to what sector ? "},
      {std::to_string(kNextSector), "[P]ay ? "},
      {"P", "Main command (?=Help) ? "}},
     [](GameFixture& game, const Totals&) {
       const Comp payer = game.Player(1).credits;
       EXPECT_EQ(kRich, payer + game.Player(2).credits);
       EXPECT_TRUE(payer == kRich || payer == kRich - 1000) << payer;
       EXPECT_EQ(payer == kRich ? 0 : 1, NewsCount(game, "USERNEWS.VTL", "Your toll drone in sector"));
     }},
    {"a shot and its return fire", 3,
     [](store::Store& s) {
       s.Sector(kSector).contents = 0;
       store::RecordWriter(s).WriteSector(kSector);
     },
     {{"A", "Attack Bert Two (Y/N) ? "},
      {"Y", "Fire how many phaser units [250] ? "},
      {"250", "Main command (?=Help) ? "}},
     [](GameFixture& game, const Totals&) {
       // The shooter's energy went into the shot, and the target took it: both or neither.
       const bool spent = game.Player(1).energy != kStartEnergy;
       const bool hit = game.Player(2).energy != kStartEnergy;
       EXPECT_EQ(spent, hit);
       EXPECT_EQ(spent ? 1 : 0, NewsCount(game, "NEWS.VTL", "attacked Bert Two!"));
       EXPECT_EQ(spent ? 1 : 0, NewsCount(game, "USERNEWS.VTL", "attacked your ship!"));
     }},
};

class CrashUnits : public ::testing::TestWithParam<std::size_t> {};

// Each change on its own, so the table's rows run side by side.
TEST_P(CrashUnits, AKillAtEveryWriteLeavesTheChangeWholeOrNotAtAll) {
  {
    const Change& change = kChanges[GetParam()];
    SCOPED_TRACE(change.name);
    GameFixture game({"Alma One", "Bert Two"}, kSector);
    game.Edit(change.setUp);
    const Totals before = TotalsOf(game);
    const fs::path saved = game.dir.path() / "saved";
    fs::create_directory(saved);
    CopyFiles(game.dir.path(), saved);

    int kills = 0;
    for (int write = 1; write < 20; ++write) {
      SCOPED_TRACE("killed before write " + std::to_string(write));
      CopyFiles(saved, game.dir.path());
      auto node = game.Launch(1, 1, {"VANTREL_KILL_AT_WRITE=" + std::to_string(write)});
      const bool played = Play(*node, change.steps);
      node->Finish(e2e::kStep);
      if (!node->killed()) {
        EXPECT_TRUE(played) << node->Text();
        change.check(game, before);
        break;
      }
      ++kills;
      // The next start on the node finishes what the killed one left.
      auto next = game.Start(1, 1);
      next->Send("Q\r");
      ASSERT_TRUE(e2e::Expect(*next, "are you sure (Y/N) ? "));
      next->Send("Y\r");
      EXPECT_EQ(0, next->Finish(e2e::kStep)) << next->Text();
      change.check(game, before);
    }
    EXPECT_GE(kills, change.records + 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, CrashUnits, ::testing::Range<std::size_t>(0, std::size(kChanges)));

}  // namespace
