// Two or three real nodes on one game directory, each caller at a prompt while another
// node changes the same records: whatever the callers answer, nothing is created or
// lost.
#include <gtest/gtest.h>

#include <memory>

#include "visit/ship_stats.h"
#include "game_fixture.h"
#include "quiet_run.h"
#include "store/commodities.h"
#include "store/device_catalog.h"
#include "store/test_record_writer.h"

namespace {

using e2e::Answer;
using e2e::Expect;
using e2e::GameFixture;
using store::Comp;

constexpr int kSector = 77;
constexpr int kMetals = 2;

void Quit(e2e::PtySession& node) {
  ASSERT_TRUE(Answer(node, "Q", "are you sure (Y/N) ? "));
  node.Send("Y\r");
  EXPECT_EQ(0, node.Finish(e2e::kStep)) << node.Text();
}

void PutPort(GameFixture& game, const store::ColonyRecord& port) {
  game.Edit([&](store::Store& s) {
    store::RecordWriter(s).WriteColony(kSector, port);
    s.Sector(kSector).contents = 1 << (store::kFlagPort - 1);
    store::RecordWriter(s).WriteSector(kSector);
  });
}

TEST(Consistency, TwoNodesBuyingAtOnePortBothTakeTheirGoods) {
  GameFixture game({"Alma One", "Bert Two"}, kSector);
  const store::ColonyRecord before = e2e::MakePort(store::kFirstRace, kMetals, 200, 100000);
  PutPort(game, before);
  auto one = game.Start(1, 1);
  auto two = game.Start(2, 2);
  for (auto* node : {one.get(), two.get()}) {
    ASSERT_TRUE(Answer(*node, "P", "Buy how many [75] ? "));
    ASSERT_TRUE(Answer(*node, "75", "Is it a deal (Y/N) ? "));
  }
  for (auto* node : {one.get(), two.get()}) ASSERT_TRUE(Answer(*node, "Y", "Main command (?=Help) ? "));
  Quit(*one);
  Quit(*two);

  const store::ColonyRecord after = game.Colony(kSector);
  const Comp price = before.priceLow[kMetals - 1];
  EXPECT_EQ(before.stock[kMetals - 1] - 150, after.stock[kMetals - 1]);
  EXPECT_EQ(before.money + 150 * price, after.money);
  for (int n : {1, 2}) EXPECT_EQ(75, visit::CargoCarried(game.Player(n), kMetals)) << n;
}

// The owner trades with his own trading colony through its Port-Link and has a device
// sent to it by Star Mail through another, all from the planet menu: leaving the menu
// keeps both.
TEST(Consistency, ThePlanetMenuKeepsWhatItsPortLinksDid) {
  GameFixture game({"Alma One"}, kSector);
  constexpr int kFarming = 1;
  store::ColonyRecord colony = e2e::MakePort(1, 0, 0, 50000);
  colony.stock[kFarming - 1] -= 100;  // it buys farming
  colony.devices[2] = store::MakeDevice(8, 1);
  colony.devices[2].values[0] = kSector;
  colony.devices[3] = store::MakeDevice(8, 1);
  colony.devices[3].values[0] = 1;  // SOL
  PutPort(game, colony);
  game.Edit([](store::Store& s) {
    store::PlayerRecord rec;
    s.ReadPlayer(1, rec);
    visit::LoadCargo(rec, 10, kFarming);
    store::RecordWriter(s).WritePlayer(1, rec);
  });
  const store::PlayerRecord before = game.Player(1);
  auto one = game.Start(1, 1);
  const std::string kUse = "Device number to use, [L] to list, or [Q] to quit ? ";
  ASSERT_TRUE(Answer(*one, "L", "Planet command (?=Help) ? "));
  ASSERT_TRUE(Answer(*one, "U", kUse));
  ASSERT_TRUE(Answer(*one, "3", "[D]ock through port link or [S]et port link ? "));
  ASSERT_TRUE(Answer(*one, "D", "Sell how many [10] ? "));
  ASSERT_TRUE(Answer(*one, "10", "Is it a deal (Y/N) ? "));
  ASSERT_TRUE(Answer(*one, "Y", kUse));
  ASSERT_TRUE(Answer(*one, "4", "[D]ock through port link or [S]et port link ? "));
  ASSERT_TRUE(Answer(*one, "D", "Sol command (?=Help) ? "));
  ASSERT_TRUE(Answer(*one, "P", "Colony config command (?=Help) ? "));
  ASSERT_TRUE(Answer(*one, "D", "Purchase items for colony in what sector ? "));
  ASSERT_TRUE(Answer(*one, std::to_string(kSector), "Device num to buy, [L] to list, or [Q] to quit ? "));
  ASSERT_TRUE(Answer(*one, "1", "What class "));
  ASSERT_TRUE(Answer(*one, "1", "Buy it (Y/N) ? "));
  ASSERT_TRUE(Answer(*one, "Y", "Device num to buy, [L] to list, or [Q] to quit ? "));
  ASSERT_TRUE(Answer(*one, "Q", "Colony config command (?=Help) ? "));
  ASSERT_TRUE(Answer(*one, "Q", "Sol command (?=Help) ? "));
  ASSERT_TRUE(Answer(*one, "Q", kUse));
  ASSERT_TRUE(Answer(*one, "Q", "Planet command (?=Help) ? "));
  ASSERT_TRUE(Answer(*one, "L", "Main command (?=Help) ? "));
  Quit(*one);

  const store::ColonyRecord after = game.Colony(kSector);
  EXPECT_EQ(colony.money - 70, after.money);
  EXPECT_EQ(colony.stock[kFarming - 1] + 10, after.stock[kFarming - 1]);
  EXPECT_EQ(3, after.devices[0].kind) << "the Phaser Bank sent by Star Mail";
  EXPECT_EQ(before.credits + 70 - 17000, game.Player(1).credits);
}

constexpr int kPhaserBank = 3, kTorpedoTube = 12, kAntimatterPod = 15;

// Alma One, Bert Two and Cora Three in an empty sector 77; Alma has 10 torpedoes and a
// tube, Cora a phaser bank that wrecks a starting ship in one volley.
void ArmForAFight(GameFixture& game) {
  game.Edit([](store::Store& s) {
    s.Sector(kSector).contents = 0;
    store::RecordWriter(s).WriteSector(kSector);
    store::PlayerRecord rec;
    s.ReadPlayer(1, rec);
    rec.devices[6] = store::MakeDevice(kTorpedoTube, 1);
    rec.torpedoes = 10;
    store::RecordWriter(s).WritePlayer(1, rec);
    s.ReadPlayer(3, rec);
    rec.devices[2] = store::MakeDevice(kPhaserBank, 40);
    rec.energy = 20000;
    store::RecordWriter(s).WritePlayer(3, rec);
  });
}

// Cora wrecks Alma's ship and raids or destroys it.
void WreckAlma(e2e::PtySession& cora, const std::string& finish) {
  ASSERT_TRUE(Answer(cora, "A", "Attack Alma One (Y/N) ? "));
  ASSERT_TRUE(Answer(cora, "Y", "Fire how many phaser units [10000] ? "));
  ASSERT_TRUE(Answer(cora, "", "[R]aid, [D]estroy, or [L]eave ? "));
  ASSERT_TRUE(Answer(cora, finish, "Main command (?=Help) ? "));
}

// Alma waits to fire at Bert while Cora wrecks and raids her ship: she fires nothing
// she no longer has, and her visit ends with the ship.
TEST(Consistency, AWeaponChoiceMadeWhileTheShipWasRaidedFiresNothing) {
  GameFixture game({"Alma One", "Bert Two", "Cora Three"}, kSector);
  ArmForAFight(game);
  const store::PlayerRecord bert = game.Player(2);
  auto alma = game.Start(1, 1);
  auto cora = game.Start(2, 3);
  ASSERT_TRUE(Answer(*alma, "A", "Attack Bert Two (Y/N) ? "));
  ASSERT_TRUE(Answer(*alma, "Y", "Fire how many phaser units [250] ? "));
  WreckAlma(*cora, "R");
  ASSERT_TRUE(Answer(*alma, "250", "Your ship has been destroyed!"));
  EXPECT_EQ(0, alma->Finish(e2e::kStep)) << alma->Text();
  Quit(*cora);

  const store::PlayerRecord almaAfter = game.Player(1);
  EXPECT_EQ(0, almaAfter.energy);
  EXPECT_EQ(0, almaAfter.torpedoes);
  EXPECT_EQ(0, almaAfter.shipFlags & 1);
  EXPECT_EQ(10, game.Player(3).torpedoes) << "the raider keeps what he took";
  const store::PlayerRecord bertAfter = game.Player(2);
  for (std::size_t i = 0; i < bert.devices.size(); ++i)
    EXPECT_EQ(bert.devices[i].deviceClass, bertAfter.devices[i].deviceClass) << "nobody fired at Bert";
  EXPECT_EQ(bert.energy, bertAfter.energy);
}

// Alma chooses phasers, torpedoes and hangs up when her pod is offered: nothing was fired,
// so she keeps all three, and Bert is untouched.
TEST(Consistency, AHangUpAtThePodOfferCostsNothing) {
  GameFixture game({"Alma One", "Bert Two", "Cora Three"}, kSector);
  ArmForAFight(game);
  game.Edit([](store::Store& s) {
    store::PlayerRecord rec;
    s.ReadPlayer(1, rec);
    rec.devices[7] = store::MakeDevice(kAntimatterPod, 1);
    store::RecordWriter(s).WritePlayer(1, rec);
  });
  const store::PlayerRecord alma = game.Player(1);
  const store::PlayerRecord bert = game.Player(2);
  auto node = game.Start(1, 1);
  ASSERT_TRUE(Answer(*node, "A", "Attack Bert Two (Y/N) ? "));
  ASSERT_TRUE(Answer(*node, "Y", "Fire how many phaser units [250] ? "));
  ASSERT_TRUE(Answer(*node, "250", "Launch how many photon torpedoes"));
  ASSERT_TRUE(Answer(*node, "5", "Launch it (Y/N) ? "));
  node->CloseTerminal();
  node->Finish(e2e::kStep);

  const store::PlayerRecord almaAfter = game.Player(1);
  EXPECT_EQ(alma.energy, almaAfter.energy);
  EXPECT_EQ(alma.torpedoes, almaAfter.torpedoes);
  EXPECT_EQ(kAntimatterPod, almaAfter.devices[7].kind);
  const store::PlayerRecord bertAfter = game.Player(2);
  EXPECT_EQ(bert.energy, bertAfter.energy);
  for (std::size_t i = 0; i < bert.devices.size(); ++i)
    EXPECT_EQ(bert.devices[i].deviceClass, bertAfter.devices[i].deviceClass);
}

// A ship destroyed from another node ends its owner's visit at his next command.
TEST(Consistency, AShipDestroyedFromAnotherNodeEndsItsOwnersVisit) {
  GameFixture game({"Alma One", "Bert Two", "Cora Three"}, kSector);
  ArmForAFight(game);
  auto alma = game.Start(1, 1);
  auto cora = game.Start(2, 3);
  WreckAlma(*cora, "D");
  ASSERT_TRUE(Answer(*alma, "M", "Your ship has been destroyed!"));
  EXPECT_EQ(0, alma->Finish(e2e::kStep)) << alma->Text();
  ASSERT_TRUE(Answer(*cora, "A", "Attack Bert Two (Y/N) ? ")) << "Alma is in no sector any more";
  ASSERT_TRUE(Answer(*cora, "N", "Main command (?=Help) ? "));
  Quit(*cora);
  EXPECT_EQ(0, game.Player(1).shipFlags & 1);
}

// Alma's empty Defensive drone in sector 77, and Alma at her drone's menu.
std::unique_ptr<e2e::PtySession> AtDroneMenu(GameFixture& game) {
  game.Edit([](store::Store& s) {
    store::DroneRecord drone;
    drone.owner = 1;
    drone.program = 1;
    store::RecordWriter(s).WriteDrone(kSector, drone);
    s.Sector(kSector).contents = 1 << (store::kFlagDrone - 1);
    store::RecordWriter(s).WriteSector(kSector);
  });
  auto alma = game.Start(1, 1);
  EXPECT_TRUE(Answer(*alma, "D", "Drone maint command (?=Help) ? "));
  return alma;
}

// Alma is about to put energy on her drone when Cora's attack drains her shields and
// destroys her devices: she moves only what is left, and nothing comes back.
TEST(Consistency, ADroneTransferMovesWhatAnAttackLeft) {
  GameFixture game({"Alma One", "Bert Two", "Cora Three"}, kSector);
  ArmForAFight(game);
  auto alma = AtDroneMenu(game);
  auto cora = game.Start(2, 3);
  ASSERT_TRUE(Answer(*alma, "4", "Put how many on drone ? "));
  WreckAlma(*cora, "L");
  ASSERT_TRUE(Answer(*alma, "100", "Drone maint command (?=Help) ? "));
  ASSERT_TRUE(Answer(*alma, "Q", "Main command (?=Help) ? "));
  Quit(*alma);
  Quit(*cora);

  EXPECT_EQ(100, game.Drone(kSector).energy);
  const store::PlayerRecord after = game.Player(1);
  EXPECT_EQ(1500 - 250 - 100, after.energy) << "the shields paid 250";
  EXPECT_EQ(10, after.torpedoes);
  for (const store::DeviceSlot& slot : after.devices) EXPECT_EQ(0, slot.kind) << "all destroyed";
}

// Cora wastes Alma's drone while Alma sits in its menu: Alma's next transfer finds it
// gone and nothing is put into the empty drone record.
TEST(Consistency, ADroneDestroyedElsewhereTakesNoTransfer) {
  GameFixture game({"Alma One", "Bert Two", "Cora Three"}, kSector);
  ArmForAFight(game);
  auto alma = AtDroneMenu(game);
  auto cora = game.Start(2, 3);
  ASSERT_TRUE(Answer(*cora, "D", "[A]ttack, [S]can, or [R]etreat ? "));
  ASSERT_TRUE(Answer(*cora, "A", "Waste it (Y/N) ? "));
  ASSERT_TRUE(Answer(*cora, "Y", "Main command (?=Help) ? "));
  ASSERT_TRUE(Answer(*alma, "4", "Your drone has been destroyed!"));
  ASSERT_TRUE(Expect(*alma, "Main command (?=Help) ? "));
  Quit(*alma);
  Quit(*cora);

  const store::DroneRecord drone = game.Drone(kSector);
  EXPECT_EQ(0, drone.owner);
  EXPECT_EQ(0, drone.energy);
  EXPECT_FALSE(game.SectorHas(kSector, store::kFlagDrone));
  EXPECT_EQ(1500, game.Player(1).energy);
}

// Both wait to name the planet of an empty sector: the first to answer founds the
// colony and pays; the other is told and pays nothing.
TEST(Consistency, OfTwoFoundersOnlyOnePays) {
  constexpr store::Comp kRich = 1000000;
  GameFixture game({"Alma One", "Bert Two"}, kSector);
  game.Edit([](store::Store& s) {
    s.Sector(kSector).contents = 0;
    store::RecordWriter(s).WriteSector(kSector);
    store::ColonyRecord planet;
    planet.production.fill(50);
    store::RecordWriter(s).WriteColony(kSector, planet);
    for (int n : {1, 2}) {
      store::PlayerRecord rec;
      s.ReadPlayer(n, rec);
      rec.credits = kRich;
      store::RecordWriter(s).WritePlayer(n, rec);
    }
  });
  auto alma = game.Start(1, 1);
  auto bert = game.Start(2, 2);
  for (auto* node : {alma.get(), bert.get()}) {
    ASSERT_TRUE(Answer(*node, "L", "Go for it (Y/N) ? "));
    ASSERT_TRUE(Answer(*node, "Y", "Ok. What do you want to name it ? "));
  }
  ASSERT_TRUE(Answer(*alma, "Alpha", "Planet command (?=Help) ? "));
  ASSERT_TRUE(Answer(*bert, "Beta", "Somebody has just colonized this planet!"));
  ASSERT_TRUE(Expect(*bert, "Main command (?=Help) ? "));
  ASSERT_TRUE(Answer(*alma, "L", "Main command (?=Help) ? "));
  Quit(*alma);
  Quit(*bert);

  const store::ColonyRecord colony = game.Colony(kSector);
  EXPECT_EQ(1, colony.owner);
  EXPECT_EQ("Alpha", colony.name.str());
  EXPECT_TRUE(game.SectorHas(kSector, store::kFlagColony));
  EXPECT_LT(game.Player(1).credits, kRich);
  EXPECT_EQ(kRich, game.Player(2).credits);
}

// The owner sits in his planet's menu while the daily run works on it: leaving the
// menu keeps the run's day.
TEST(Consistency, AnOwnerInThePlanetMenuKeepsTheDailyRunsDay) {
  GameFixture game({"Alma One"}, kSector);
  store::ColonyRecord colony = e2e::MakePort(1, 0, 0, 50000);
  colony.colonists = 5000;
  PutPort(game, colony);
  auto one = game.Start(1, 1);
  ASSERT_TRUE(Answer(*one, "L", "Planet command (?=Help) ? "));
  const store::ColonyRecord before = game.Colony(kSector);
  const e2e::Outcome run = e2e::Maintain(game.dir);
  ASSERT_EQ(0, run.exitCode) << run.errors;
  const store::ColonyRecord day = game.Colony(kSector);
  ASSERT_NE(before.money, day.money) << "the run must have changed the colony";
  ASSERT_TRUE(Answer(*one, "L", "Main command (?=Help) ? "));
  Quit(*one);

  const store::ColonyRecord after = game.Colony(kSector);
  EXPECT_EQ(day.money, after.money);
  EXPECT_EQ(day.colonists, after.colonists);
  EXPECT_EQ(day.stock, after.stock);
}

}  // namespace
