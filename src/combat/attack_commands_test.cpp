// "A": choosing the victim, the exchange of fire, raids and the loss of either ship.
#include "combat/attack_commands.h"

#include <gtest/gtest.h>

#include "combat/combat_test_node.h"
#include "visit/status_tests.h"
#include "testing/whole_visit.h"

namespace combat {
namespace {

using harness::Has;
using store::MakeDevice;
using store::PlayerRecord;
using testing::CombatNode;
using testing::kHere;
using Texts = std::vector<std::string>;

constexpr int kPhaser = 3, kArmor = 11;

// The attacker is player 1 on a node of his own, and each test gets a new game directory. Attack
// feeds the keys to AttackPlayer and returns the screen text, in which typed answers are echoed.
class AttackPlayerTest : public ::testing::Test {
 protected:
  std::string Attack(const std::string& keys) { return node.Try(AttackPlayer, keys); }
  // Ann Vey, player 2, with nothing left to fight with.
  void PlaceDefenseless(store::Comp energy = 0, store::Comp torpedoes = 0, store::Comp probes = 0) {
    // The stocks are set after Strip, so they hold whatever it does to the record. A ship can be
    // defenceless and still carry energy.
    node.Place(2, "ANN VEY", kHere, [&](PlayerRecord& rec) {
      testing::Strip(rec);
      rec.energy = energy;
      rec.torpedoes = torpedoes;
      rec.probes = probes;
    });
  }
  // A lost ship shows in two places, the flags in the player's record and his entry in the sector
  // table, and both must be cleared.
  void ExpectDestroyed(int p) {
    EXPECT_EQ(0, node.Player(p).shipFlags);
    EXPECT_EQ(0, node.store.PlayerSector(p));
  }

  // The directory is declared before the node, which is built from it and must be destroyed first.
  harness::TempGameDir dir;
  CombatNode node{dir};
};

TEST_F(AttackPlayerTest, NobodyElseInTheSector) {
  node.Place(2, "ANN VEY", kHere + 1);
  EXPECT_EQ("<Waste Somebody>\n\nThere isn't anyone to kill here.\n", Attack(""));
}

// Any answer but "Y" declines, "maybe" included, and the player one sector further is not offered.
// Having declined everybody is not the same as finding nobody, so no further line appears.
TEST_F(AttackPlayerTest, EveryOfferDeclinedChangesNothing) {
  node.Place(2, "ANN VEY");
  node.Place(3, "BOB RUE");
  node.Place(4, "CY DEE", kHere + 1);
  EXPECT_EQ("<Waste Somebody>\n\nAttack Ann Vey (Y/N) ? N\nAttack Bob Rue (Y/N) ? maybe\n",
            Attack("N\rmaybe\r"));
  EXPECT_EQ(1000, node.Player(1).energy);
  EXPECT_EQ(1000, node.Player(2).energy);
  EXPECT_EQ("", node.News());
}

// The last Enter accepts the proposed 250 units. The second victim ends at 1000 - 250 for shields
// - 250 fired back = 500, and the declined one is untouched.
TEST_F(AttackPlayerTest, TheSecondOfferCanBeTaken) {
  node.Place(2, "ANN VEY");
  node.Place(3, "BOB RUE");
  Attack("N\rY\r\r");
  EXPECT_EQ(1000, node.Player(2).energy);
  EXPECT_EQ(500, node.Player(3).energy);
}

TEST_F(AttackPlayerTest, ShieldsDeflectBothVolleysAndEnergyPaysForThem) {
  node.Place(2, "ANN VEY");
  EXPECT_EQ(
      "<Waste Somebody>\n\nAttack Ann Vey (Y/N) ? Y\n"
      "\nEnergy on hand: 1000. Phaser Capability: 250.\nFire how many phaser units [250] ? \n"
      "Enemy shields deflect 250 units. 0 units penetrate.\nYour attack is completely deflected!\n"
      "\nEnemy is retaliating!\n\n"
      "Your shields deflect 250 units. 0 units penetrate.\n"
      "The enemy's attack is completely deflected!\n",
      Attack("Y\r\r"));
  EXPECT_EQ(500, node.Player(2).energy) << "250 for the shields, 250 fired back";
  // The attacker pays the same way: 250 fired and 250 for his shields. The record on disk and the
  // node's copy in memory must agree.
  EXPECT_EQ(500, node.Player(1).energy);
  EXPECT_EQ(500, node.store.player.energy);
  EXPECT_EQ("    Zed Kor attacked Ann Vey!\r\n", node.News());
  EXPECT_EQ(Texts{"Zed Korattacked your ship!"}, node.PersonalNews(2));
}

// A phaser of 20 fires 5000 units. The shields stop 250 at a cost of 250 energy, so 4750 penetrate
// and 750 energy is left to salvage.
TEST_F(AttackPlayerTest, AVictimStrippedByTheVolleyCanBeRaidedAtOnce) {
  node.Refit([](PlayerRecord& rec) {
    rec.devices[2] = MakeDevice(kPhaser, 20);
    rec.energy = 10000;
  });
  node.Place(2, "ANN VEY", kHere, [](PlayerRecord& rec) {
    rec.torpedoes = 3;
    rec.probes = 7;
  });
  const std::string text = Attack("Y\r\rR\r");
  EXPECT_TRUE(Has(text, "Enemy shields deflect 250 units. 4750 units penetrate.\n"
                        "The enemy's Engines is destroyed!\n"))
      << text;
  // The volley left the victim defenceless, so the raid is offered without return fire in between.
  EXPECT_FALSE(Has(text, "retaliating"));
  EXPECT_TRUE(Has(text,
                  "\nShip is defenseless. [R]aid, [D]estroy, or [L]eave ? R\nRaid sucessful!\n\n"
                  "You salvaged 3 photon torpedoes.\nYou salvaged 750 energy units.\n"
                  "You salvaged 7 probes.\n"))
      << text;
  const PlayerRecord me = node.Player(1);
  // 5000 spent on the volley and 750 salvaged leave 5750.
  EXPECT_EQ(10000 - 5000 + 750, me.energy);
  EXPECT_EQ(3, me.torpedoes);
  EXPECT_EQ(7, me.probes);
  const PlayerRecord victim = node.Player(2);
  // The raid empties the victim's stocks before the ship is destroyed, so nothing is held twice.
  EXPECT_EQ(0, victim.energy);
  EXPECT_EQ(0, victim.torpedoes);
  EXPECT_EQ(0, victim.probes);
  ExpectDestroyed(2);
  EXPECT_EQ(
      "    Zed Kor attacked Ann Vey!\r\n    Zed Kor raided Ann Vey's ship!\r\n"
      "    Ann Vey was destroyed.\r\n",
      node.News());
  EXPECT_EQ((Texts{"Zed Korattacked your ship!", "Zed Kor raided your ship!",
                   "Your ship was destroyed."}),
            node.PersonalNews(2));
}

// Anything but R or D leaves the ship alone, an empty answer too. The dialog then still ends the
// command, so no weapon prompt follows and neither side changes.
TEST_F(AttackPlayerTest, ADefenselessShipIsOfferedBeforeAnyWeapons) {
  for (const char* answer : {"L", "x", ""}) {
    SCOPED_TRACE(answer);
    PlaceDefenseless(500);
    const std::string text = Attack(std::string("Y\r") + answer + "\r");
    EXPECT_TRUE(Has(text, "Attack Ann Vey (Y/N) ? Y\n\nShip is defenseless. [R]aid, [D]estroy, or [L]eave ? "))
        << text;
    EXPECT_FALSE(Has(text, "Fire how many"));
    EXPECT_EQ(harness::TestNode::End::kReturned, node.last);
    EXPECT_EQ(500, node.Player(2).energy);
    EXPECT_EQ(1, node.Player(2).shipFlags);
    EXPECT_EQ(1000, node.Player(1).energy);
  }
  EXPECT_EQ("", node.News());
}

TEST_F(AttackPlayerTest, DestroyingADefenselessShip) {
  PlaceDefenseless(500);
  // The answer is typed in lower case: it is compared in upper case but echoed as typed.
  EXPECT_TRUE(Has(Attack("Y\rd\r"), "[L]eave ? d\nOK. He's wasted.\n"));
  ExpectDestroyed(2);
  EXPECT_EQ(500, node.Player(2).energy) << "what the ship held stays on the record";
  EXPECT_EQ(1000, node.Player(1).energy);
}

// All three stocks are zero, so each Salvage call prints nothing and the consolation line appears
// instead; the ship is lost all the same.
TEST_F(AttackPlayerTest, ARaidWithNothingToSalvageStillDestroysTheShip) {
  PlaceDefenseless();
  const std::string text = Attack("Y\rR\r");
  EXPECT_TRUE(Has(text, "Raid sucessful!\n\nYou didn't salvage anything! What a bummer!\n")) << text;
  EXPECT_FALSE(Has(text, "You salvaged"));
  ExpectDestroyed(2);
}

// AttackPlayer skips the raid dialog for a crippled attacker and goes on to the weapons, where he
// has 0 units to fire. Enter aborts and 5 is refused; both end before the strike, so the second
// attack finds the victim as the first did.
TEST_F(AttackPlayerTest, ACrippledAttackerIsNeverOfferedARaidAndFiresNothing) {
  node.Refit(testing::Strip);
  PlaceDefenseless(500);
  EXPECT_TRUE(Has(Attack("Y\r\r"), "Fire how many phaser units [0] ? \n<Abort>\n"));
  EXPECT_TRUE(Has(Attack("Y\r5\r"), "You cannot fire that much!\n"));
  EXPECT_EQ(1, node.Player(2).shipFlags);
  EXPECT_EQ(500, node.Player(2).energy);
  EXPECT_EQ("", node.News());
}

// With no energy the shields deflect 0, and the armour absorbs all 250 units and is used up. The
// victim is now defenceless, so the raid dialog comes at once and its L leaves him there.
TEST_F(AttackPlayerTest, AVictimWithoutEnergyOrTorpedoesReturnsNoFire) {
  node.Place(2, "ANN VEY", kHere, [](PlayerRecord& rec) {
    rec.energy = 0;
    rec.devices[6] = MakeDevice(kArmor, 1);
  });
  const std::string text = Attack("Y\r\rL\r");
  EXPECT_TRUE(Has(text,
                  "Enemy shields deflect 0 units. 250 units penetrate.\n"
                  "Enemy armor absorbs 250 units. 0 units penetrate.\n"
                  "Your attack is completely deflected!\n\n"
                  "Ship is defenseless. [R]aid, [D]estroy, or [L]eave ? L\n"))
      << text;
  EXPECT_FALSE(Has(text, "retaliating"));
  EXPECT_EQ(0, node.Player(2).devices[6].values[1]);
  // Without return fire the attacker pays just for his own volley: 1000 - 250.
  EXPECT_EQ(750, node.Player(1).energy);
}

// Firing the proposed 250 units takes the attacker's last energy, so his shields deflect nothing
// and all 2500 returned units penetrate.
TEST_F(AttackPlayerTest, ReturnFireThatLeavesTheAttackerDefenselessEndsHisGame) {
  node.Refit([](PlayerRecord& rec) { rec.energy = 250; });
  node.Place(2, "ANN VEY", kHere, [](PlayerRecord& rec) {
    rec.devices[2] = MakeDevice(kPhaser, 10);
    rec.energy = 5000;
  });
  const std::string text = Attack("Y\r\r");
  EXPECT_TRUE(Has(text, "Your shields deflect 0 units. 2500 units penetrate.\n"
                        "Your Engines is destroyed!\n"))
      << text;
  EXPECT_TRUE(Has(text, "Your ship is defenseless! The enemy destroys your ship in retaliation!\n"));
  EXPECT_FALSE(Has(text, "Ship is defenseless. [R]aid"));
  // The lost ship must end the visit as well as change the records; the node's current sector is
  // cleared too.
  EXPECT_TRUE(node.game.quitRequested);
  ExpectDestroyed(1);
  EXPECT_EQ(0, node.store.currentSector);
  // 5000 - 250 for shields - 2500 fired back.
  EXPECT_EQ(2250, node.Player(2).energy);
  EXPECT_TRUE(visit::IsCrippled(node.Player(1)));
}

// The same defeat, reached through the main loop. The keys hold no command to quit, so a normal
// return shows that the loop stopped because of the loss.
TEST_F(AttackPlayerTest, TheMainLoopEndsWhenTheAttackersShipIsLost) {
  node.Refit([](PlayerRecord& rec) { rec.energy = 250; });
  node.Place(2, "ANN VEY", kHere, [](PlayerRecord& rec) {
    rec.devices[2] = MakeDevice(kPhaser, 10);
    rec.energy = 5000;
  });
  const std::string text = node.Try(harness::MainLoop, "A\rY\r\r");
  EXPECT_EQ(harness::TestNode::End::kReturned, node.last) << text;
  EXPECT_TRUE(Has(text, "<Waste Somebody>"));
  ExpectDestroyed(1);
}

// The victim plays on node 2 while node 1 attacks: node 2 sees the damage when it
// reloads and hears of it in its personal news.
TEST(AttackBetweenNodes, TheVictimsNodeSeesTheChangedRecord) {
  harness::TempGameDir dir;
  CombatNode one{dir};
  CombatNode two{dir, 2, 2, "ANN VEY"};
  one.Tick();
  // Node 1 must see player 2 in the sector first, or the attack would find nobody to offer.
  EXPECT_EQ(kHere, one.store.PlayerSector(2));
  one.Try(AttackPlayer, "Y\r100\r");
  EXPECT_EQ(1000, two.store.player.energy) << "node 2 still holds its old copy";
  two.store.LoadCurrentPlayer();
  // The shields cost 100 for the 100 units typed, and the return fire costs 250, which leaves 650.
  // The reload is needed because node 2 keeps its own copy of the record.
  EXPECT_EQ(1000 - 100 - 250, two.store.player.energy);
  EXPECT_EQ(Texts{"Zed Korattacked your ship!"}, two.PersonalNews(2));
}

}  // namespace
}  // namespace combat
