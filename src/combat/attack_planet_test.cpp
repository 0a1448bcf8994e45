// Force landings on somebody else's planet, and conquering one left defenceless.
#include <gtest/gtest.h>

#include "combat/attack_commands.h"
#include "combat/combat_test_node.h"
#include "store/test_record_writer.h"

namespace combat {
namespace {

using harness::Has;
using store::MakeDevice;
using store::ColonyRecord;
using testing::CombatNode;
using testing::kHere;

// Runs ForceLanding against a planet in sector 10 from scripted key input and checks the caller's
// text, the planet and player records and the news. SetColony writes the planet first, since what
// its devices can still do decides whether the raid is offered at once or a volley has to come
// before it. The tests cover declining, an exchange that both sides survive, the raid itself, a
// ship without devices and a ship lost to the return fire.
constexpr int kPhaser = 3, kShield = 4, kPlanetaryDefense = 13;

class ForceLandingTest : public ::testing::Test {
 protected:
  ForceLandingTest() { node.Place(2, "ANN VEY", 0); }

  // Vega Prime, Ann Vey's planet in this sector.
  void SetColony(const std::function<void(ColonyRecord&)>& fit) {
    ColonyRecord colony;
    colony.name.set("VEGA PRIME");
    colony.owner = 2;
    // Runs after the name and owner are set, so a test can override them as well as add defenses.
    fit(colony);
    store::RecordWriter(node.store).WriteColony(kHere, colony);
  }
  // stock[3] is the energy pool that pays for the planet's shields and phasers. The one class 1
  // device supplies shields, phasers and torpedo fire together.
  void Defended(store::Comp energy, store::Comp torpedoes) {
    SetColony([&](ColonyRecord& colony) {
      colony.devices[0] = MakeDevice(kPlanetaryDefense, 1);
      colony.stock[3] = energy;
      colony.torpedoes = torpedoes;
    });
  }
  ColonyRecord Colony() {
    ColonyRecord colony;
    node.store.ReadColony(kHere, colony);
    return colony;
  }
  std::string Land(const std::string& keys) {
    return node.Try([](visit::Game& g) { ForceLanding(g, kHere); }, keys);
  }

  harness::TempGameDir dir;
  CombatNode node{dir};
};

TEST_F(ForceLandingTest, DecliningTheForceLandingChangesNothing) {
  Defended(2000, 4);
  // The answer is upper-cased and compared with "Y" as a whole, so "yes" declines just as "N" and
  // an empty line do.
  for (const char* answer : {"N", "", "yes"}) {
    SCOPED_TRACE(answer);
    EXPECT_EQ(std::string("Planetary ground control refuses landing permission.\n"
                          "Attempt a force landing (Y/N) ? ") + answer + "\n",
              Land(std::string(answer) + "\r"));
  }
  EXPECT_EQ(2000, Colony().stock[3]);
  EXPECT_EQ(1000, node.Player(1).energy);
  EXPECT_EQ("", node.News());
}

TEST_F(ForceLandingTest, TheExchangeWithAPlanetsDefenses) {
  // 400 units come back: 300 from phasers and 4 torpedoes at 25 each. A class 1 shield stops 250
  // of them, so class 2 is needed to deflect the whole answer.
  node.Refit([](store::PlayerRecord& rec) { rec.devices[3] = MakeDevice(kShield, 2); });
  Defended(2000, 4);
  const std::string text = Land("Y\r\r");
  EXPECT_TRUE(Has(text,
                  "Fire how many phaser units [250] ? \n"
                  "Enemy shields deflect 250 units. 0 units penetrate.\n"
                  "Your attack is completely deflected!\n\nEnemy is retaliating!\n\n"
                  "Your shields deflect 400 units. 0 units penetrate.\n"
                  "The enemy's attack is completely deflected!\n"))
      << text;
  EXPECT_FALSE(Has(text, "Planet is defenseless"));
  const ColonyRecord colony = Colony();
  // 250 paid for the planet's shields, then 300 fired by its phasers.
  EXPECT_EQ(2000 - 250 - 300, colony.stock[3]);
  EXPECT_EQ(0, colony.torpedoes);
  EXPECT_EQ(2, colony.owner);
  // 250 fired, then 400 paid for deflecting the answer.
  EXPECT_EQ(1000 - 250 - 400, node.Player(1).energy);
  EXPECT_EQ("    Zed Kor attacked planet: Vega Prime, belonging to Ann Vey\r\n", node.News());
  EXPECT_EQ(std::vector<std::string>{"Zed Kor attacked your planet: Vega Prime in sector 10"},
            node.PersonalNews(2));
}

TEST_F(ForceLandingTest, ADefenselessPlanetIsOfferedAtOnceAndKeepsItsStores) {
  SetColony([](ColonyRecord& colony) {
    colony.devices[0] = MakeDevice(kPlanetaryDefense, 3);
    // A disabled device is no defense, so the planet is open to a raid in spite of its energy and
    // torpedoes.
    colony.devices[0].disabled = 1;
    colony.stock[3] = 800;
    colony.torpedoes = 9;
  });
  // Declining the raid ends the visit: the landing question does not follow.
  EXPECT_EQ("\nPlanet is defenseless. Attempt a raid (Y/N) ? N\n", Land("N\r"));
  EXPECT_EQ(2, Colony().owner);
  EXPECT_EQ("\nPlanet is defenseless. Attempt a raid (Y/N) ? Y\n"
            "Raid successful! The planet is now yours!\n",
            Land("Y\r"));
  const ColonyRecord colony = Colony();
  // The conquest changes the owner and leaves stocks, torpedoes and devices in place.
  EXPECT_EQ(1, colony.owner);
  EXPECT_EQ(9, colony.torpedoes);
  EXPECT_EQ(800, colony.stock[3]);
  EXPECT_EQ(kPlanetaryDefense, colony.devices[0].kind);
  EXPECT_EQ("    Zed Kor successfully conquered the planet!\r\n", node.News());
  EXPECT_EQ(std::vector<std::string>{"Zed Kor captured planet: Vega Prime"}, node.PersonalNews(2));
}

TEST_F(ForceLandingTest, ACrippledShipIsNotOfferedTheRaid) {
  // Without devices the phaser capability is 0, so the default answer picks an empty volley and
  // the attack ends in an abort. The planet has no defenses either, yet the raid is not offered to
  // a crippled ship.
  node.Refit(testing::Strip);
  SetColony([](ColonyRecord&) {});
  EXPECT_EQ("Planetary ground control refuses landing permission.\n"
            "Attempt a force landing (Y/N) ? Y\n"
            "\nEnergy on hand: 1000. Phaser Capability: 0.\nFire how many phaser units [0] ? \n"
            "<Abort>\n",
            Land("Y\r\r"));
  EXPECT_EQ(2, Colony().owner);
}

TEST_F(ForceLandingTest, APlanetStrippedByTheVolleyCanBeTakenAtOnce) {
  node.Refit([](store::PlayerRecord& rec) {
    // Class 20 at 250 units a class fires 5000. The planet's 500 energy deflects 500, and the
    // other 4500 cost 45 classes, far more than its class 1 device has.
    rec.devices[2] = MakeDevice(kPhaser, 20);
    rec.energy = 10000;
  });
  Defended(500, 0);
  const std::string text = Land("Y\r\rY\r");
  EXPECT_TRUE(Has(text, "Enemy shields deflect 500 units. 4500 units penetrate.\n"
                        "The enemy's Planetary Defense is destroyed!\n"
                        "\nPlanet is defenseless. Attempt a raid (Y/N) ? Y\n"))
      << text;
  // With its one device gone the planet has nothing to fire back, and the report leaves out the
  // retaliation part.
  EXPECT_FALSE(Has(text, "retaliating"));
  EXPECT_EQ(1, Colony().owner);
}

TEST_F(ForceLandingTest, APlanetThatStripsTheAttackerDestroysHisShip) {
  Defended(2000, 4);  // 400 back against a class-1 shield
  // The class 1 shield deflects 250 of the 400 units. The 150 that penetrate cost one class,
  // enough to destroy class 1 devices.
  const std::string text = Land("Y\r\r");
  EXPECT_TRUE(Has(text, "Your Reactor is destroyed!\n"
                        "Your ship is defenseless! The enemy destroys your ship in retaliation!\n"))
      << text;
  EXPECT_TRUE(node.game.quitRequested);
  EXPECT_EQ(0, node.Player(1).shipFlags);
  EXPECT_EQ(2, Colony().owner);
}

}  // namespace
}  // namespace combat
