/*
 * Drives LandOnPlanet with typed keys and checks the screen text together with the records, sector
 * flags and news left behind. Offer sets up the buying cases with an untouched planet and a chosen
 * amount of credits, while the other cases store an owned planet first. The player under test is
 * number 1, so an owner of 2 stands for a stranger and 0 for nobody. Keys that reach the planet
 * menu end with L to launch, except where the call is meant to end there.
 */
#include "planets/landing.h"

#include "planets/planet_test_fixture.h"

namespace planets {
namespace {

using harness::Has;

using testing::kSector;

class LandingTest : public testing::PlanetTest {
 protected:
  // A 470000-credit planet, a player with `credits`.
  void Offer(store::Comp credits) {
    // With 0 as its flags the sector has neither colony nor port, which sends LandOnPlanet to the
    // offer.
    PutRecord(Untouched(50), 0);
    Player([&](store::PlayerRecord& p) { p.credits = credits; });
  }
};

TEST_F(LandingTest, ColonisingPaysNamesAndOpensTheMenu) {
  Offer(500000);
  const std::string text = node.Run(LandOnPlanet, "Y\rnew terra\rL\r");
  EXPECT_TRUE(Has(text,
                  "<Land on Planet/Port>\n\nThere is no planet in this sector!\n\n"
                  "Planetary Pre-Scan reports the following productivity data:\n"
                  "farming....... 50%\nmetals/mining. 50%\nindustrial.... 50%\n"
                  "energy........ 50%\nprod-inc...... 50%\n\n"
                  "It will cost 470000 to colonize this planet.\nGo for it (Y/N) ? Y\n"
                  "Ok. What do you want to name it ? new terra\nName: New Terra\n"))
      << text;
  EXPECT_TRUE(Has(text, "Planet command (?=Help) ? L\n"));
  // 500000 less the price of 470000.
  EXPECT_EQ(30000, Player().credits);
  EXPECT_TRUE(store.SectorHas(kSector, store::kFlagColony));
  EXPECT_FALSE(store.SectorHas(kSector, store::kFlagPort));
  const store::ColonyRecord colony = Stored();
  EXPECT_EQ("New Terra", colony.name.str());
  EXPECT_EQ(1, colony.owner);
  EXPECT_EQ(2500, colony.stock[0]);
  store::ColonyValueRecord value;
  store.ReadColonyValue(kSector, value);
  EXPECT_EQ(1, value.owner);
  EXPECT_TRUE(Has(dir.Read("NEWS.VTL"), "colonized a world and named it New Terra"));
}

TEST_F(LandingTest, OnlyAPlainYColonises) {
  // The answer is neither trimmed nor shortened: "yes" and " Y" count as a no, while the
  // lower-case y further down buys.
  for (const char* answer : {"N", "yes", "", " Y"}) {
    SCOPED_TRACE(answer);
    Offer(500000);
    node.Run(LandOnPlanet, std::string(answer) + "\r");
    EXPECT_EQ(500000, Player().credits);
    EXPECT_FALSE(store.SectorHas(kSector, store::kFlagColony));
    EXPECT_EQ(0, Stored().owner);
  }
  Offer(500000);
  node.Run(LandOnPlanet, "y\r\rL\r");
  EXPECT_EQ(1, Stored().owner);
  EXPECT_EQ("", Stored().name.str()) << "an empty name is taken";
}

TEST_F(LandingTest, NotEnoughMoneyChangesNothing) {
  // One credit short of the price. No keys are typed, because the question must not come.
  Offer(469999);
  const std::string text = node.Run(LandOnPlanet, "");
  EXPECT_TRUE(Has(text, "It will cost 470000 to colonize this planet.\nYou don't have enough money.\n"))
      << text;
  EXPECT_FALSE(Has(text, "Go for it"));
  EXPECT_EQ(469999, Player().credits);
  EXPECT_FALSE(store.SectorHas(kSector, store::kFlagColony));
  Offer(470000);
  node.Run(LandOnPlanet, "Y\rx\rL\r");
  EXPECT_EQ(0, Player().credits) << "exactly the price is enough";
}

TEST_F(LandingTest, TheOwnerOfAColonyOrPortLandsStraightAway) {
  // An owned port must open the same way as a colony, without the attack dialogue.
  for (int flag : {store::kFlagColony, store::kFlagPort}) {
    PutColony(1, flag);
    const std::string text = node.Run(LandOnPlanet, "L\r");
    EXPECT_TRUE(Has(text, "<Land on Planet/Port>\n\nName: Vega\n")) << text;
    EXPECT_FALSE(Has(text, "ground control"));
    EXPECT_TRUE(Has(text, "Planet command (?=Help) ? L\n"));
  }
}

TEST_F(LandingTest, AStrangersPlanetIsNotOpenedUnlessTaken) {
  store::ColonyRecord rec = PutColony(2);
  const std::string text = node.Run(LandOnPlanet, "N\r");  // declines the force landing, if asked
  EXPECT_FALSE(Has(text, "Planet command")) << text;
  EXPECT_FALSE(Has(text, "colonize"));
  EXPECT_EQ(2, Stored().owner);
  EXPECT_EQ(rec.stock, Stored().stock);
}

TEST_F(LandingTest, AConqueredPlanetOpensTheMenu) {
  store::ColonyRecord rec = NewColony(Untouched(50), 2, "vega");
  rec.devices = {};  // nothing left to defend it
  rec.torpedoes = 0;
  PutRecord(rec, store::kFlagColony);
  // Y agrees to the attack, and L leaves the menu that opens once the reread owner is the player.
  const std::string text = node.Run(LandOnPlanet, "Y\rL\r");
  EXPECT_TRUE(Has(text, "Raid successful! The planet is now yours!\nName: Vega\n")) << text;
  EXPECT_TRUE(Has(text, "Planet command (?=Help) ? L\n"));
  EXPECT_EQ(1, Stored().owner);
}

TEST_F(LandingTest, TheNewsOfAColonySurviveACallEndingInsideTheMenu) {
  Offer(500000);
  node.Type("Y\rnew terra\r");  // no key for the planet menu: the call ends there
  // Running out of keys ends the call at the menu prompt, so news written only after the menu
  // returned would be missing here.
  EXPECT_EQ(harness::TestNode::End::kOutOfKeys, node.Run(LandOnPlanet));
  EXPECT_TRUE(Has(dir.Read("NEWS.VTL"), "colonized a world and named it New Terra"));
}

}  // namespace
}  // namespace planets
