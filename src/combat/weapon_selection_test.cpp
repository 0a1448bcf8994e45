// The weapon choice dialogue: amounts, refusals, pods, and what it spends.
#include <gtest/gtest.h>

#include "combat/combat_exchange.h"
#include "combat/combat_test_node.h"

namespace combat {
namespace {

using store::MakeDevice;
using testing::CombatNode;

// Device kinds for MakeDevice, whose second argument is the class.
constexpr int kTorpedoTube = 12, kPod = 15;

class SelectWeaponsTest : public ::testing::Test {
 protected:
  // The choice, then the shot as an attack fires it (unless `fire` is false).
  std::string Select(const std::string& keys, bool fire = true) {
    // Cleared first, so a run that ends inside the dialogue cannot leave the volley of an earlier
    // case to be checked.
    volley = {};
    return node.Try([this, fire](visit::Game& g) {
      volley = SelectWeapons(g);
      // SpendVolley also sets `volley.antimatter`, which SelectWeapons leaves alone, so a test of
      // pod strength needs `fire` to be true.
      if (fire && !volley.Empty()) SpendVolley(g, volley);
    }, keys);
  }
  // Overwrites slot 6, so a second call replaces the tube and refills the torpedoes instead of
  // adding to them. A disabled tube is whole again afterwards.
  void ArmTorpedoes(store::Comp torpedoes, int tubeClass = 1) {
    node.Refit([&](store::PlayerRecord& rec) {
      rec.devices[6] = MakeDevice(kTorpedoTube, tubeClass);
      rec.torpedoes = torpedoes;
    });
  }
  // Tests compare this record with `volley`: one shows what was really taken, the other what was
  // chosen.
  store::PlayerRecord Me() { return node.Player(1); }

  // Declared before `node`, which is built from it, and therefore destroyed after it.
  harness::TempGameDir dir;
  CombatNode node{dir};
  Volley volley;
};

// The ship starts with energy 1000 and phaser capability 250, so the maximum is min(250, 1000) =
// 250 and 750 stays. The whole text is compared, which also proves that no torpedo or pod question
// follows.
TEST_F(SelectWeaponsTest, AnEmptyPhaserAnswerFiresTheMaximum) {
  EXPECT_EQ("\nEnergy on hand: 1000. Phaser Capability: 250.\nFire how many phaser units [250] ? \n",
            Select("\r"));
  EXPECT_EQ(250, volley.phasers);
  EXPECT_EQ(0, volley.torpedoes);
  EXPECT_EQ(750, Me().energy);
}

// With 90 energy the maximum is min(250, 90) = 90, and an empty answer drains the ship.
TEST_F(SelectWeaponsTest, EnergyLimitsThePhasers) {
  node.Refit([](store::PlayerRecord& rec) { rec.energy = 90; });
  EXPECT_NE(std::string::npos, Select("\r").find("Fire how many phaser units [90] ? "));
  EXPECT_EQ(90, volley.phasers);
  EXPECT_EQ(0, Me().energy);
}

// 251 is refused as above the maximum, while -5 is raised to 0. A single blank is not an empty
// answer, so it counts as 0 and not as the maximum. Zero phasers with no torpedoes or pods make an
// empty volley, hence the abort.
TEST_F(SelectWeaponsTest, PhaserAnswers) {
  struct Case {
    std::string answer;
    store::Comp fired;
    const char* refusal;
  };
  const Case cases[] = {
      {"100", 100, nullptr},
      {"250", 250, nullptr},
      {"251", 0, "You cannot fire that much!\n"},
      {"0", 0, "<Abort>\n"},
      {"-5", 0, "<Abort>\n"},
      {"lots", 0, "<Abort>\n"},
      {" ", 0, "<Abort>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Refilled for each case, because the accepted ones spend energy and the check below counts
    // down from 1000.
    node.Refit([](store::PlayerRecord& rec) { rec.energy = 1000; });
    const std::string text = Select(c.answer + "\r");
    EXPECT_EQ(c.fired, volley.phasers);
    EXPECT_EQ(1000 - c.fired, Me().energy);
    if (c.refusal != nullptr) {
      EXPECT_NE(std::string::npos, text.find(c.refusal)) << text;
    }
  }
}

// The question needs min(capability, torpedoes) above 0. The three setups make it 0 in turn by a
// missing tube, no torpedoes and a disabled tube.
TEST_F(SelectWeaponsTest, TheTorpedoQuestionComesOnlyWithTubeAndTorpedoes) {
  node.Refit([](store::PlayerRecord& rec) { rec.torpedoes = 40; });  // no tube
  EXPECT_EQ(std::string::npos, Select("\r").find("torpedoes"));
  ArmTorpedoes(0);
  EXPECT_EQ(std::string::npos, Select("\r").find("torpedoes"));
  node.Refit([](store::PlayerRecord& rec) {
    rec.torpedoes = 40;
    rec.devices[6].disabled = 1;
  });
  EXPECT_EQ(std::string::npos, Select("\r").find("torpedoes"));
}

// The limit is min(50, 10) = 10. With 100 phasers already chosen, zero torpedoes still leave a
// volley to fire, so no case ends in an abort.
TEST_F(SelectWeaponsTest, TorpedoAnswers) {
  struct Case {
    std::string answer;
    store::Comp launched;
    store::Comp phasers;
  };
  const Case cases[] = {
      {"", 0, 100},   // the number in brackets is only the limit
      {"3", 3, 100},  {"10", 10, 100},
      {"11", 0, 0},   // too many drops the phasers as well
      {"-2", 0, 100}, {"x", 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // An accepted launch takes torpedoes from the record, so each case starts again with 10.
    ArmTorpedoes(10, 2);  // capability 50, 10 on hand
    node.Refit([](store::PlayerRecord& rec) { rec.energy = 1000; });
    const std::string text = Select("100\r" + c.answer + "\r");
    EXPECT_NE(std::string::npos,
              text.find("Torpedoes on hand: 10. Torpedo Capability: 50.\n"
                        "Launch how many photon torpedoes [10] ? "))
        << text;
    EXPECT_EQ(c.launched, volley.torpedoes);
    EXPECT_EQ(c.phasers, volley.phasers);
    EXPECT_EQ(10 - c.launched, Me().torpedoes);
    EXPECT_EQ(1000 - c.phasers, Me().energy);
    if (c.phasers == 0) {
      EXPECT_NE(std::string::npos, text.find("You cannot launch that many!\n"));
    }
  }
}

// The answers are no phasers, N for slot 7 and Y for slot 9. Only the accepted pod's value, 10000
// at class 1, reaches the volley, and only its slot is emptied.
TEST_F(SelectWeaponsTest, PodsAreOfferedInSlotOrderAndSpentWhenAccepted) {
  node.Refit([](store::PlayerRecord& rec) {
    rec.devices[7] = MakeDevice(kPod, 2);
    rec.devices[9] = MakeDevice(kPod, 1);
    rec.devices[9].disabled = 1;  // damaged pods are offered too
  });
  const std::string text = Select("0\rN\rY\r");
  EXPECT_NE(std::string::npos,
            text.find("A class-2 Antimatter Pod is available. Launch it (Y/N) ? N\n"
                      "A class-1 Antimatter Pod is available. Launch it (Y/N) ? Y\n"))
      << text;
  EXPECT_EQ(10000, volley.antimatter);
  EXPECT_EQ(0, volley.phasers);
  const store::PlayerRecord me = Me();
  EXPECT_EQ(kPod, me.devices[7].kind);
  EXPECT_EQ(0, me.devices[9].kind);
  EXPECT_EQ(0, me.devices[9].values[0]) << "the whole slot is cleared";
  EXPECT_EQ(1000, me.energy);
}

// Until SpendVolley runs, a chosen pod is just its slot, function and kind. SpendVolley compares
// these with the fresh record before it takes the pod.
TEST_F(SelectWeaponsTest, ChoosingSpendsNothingUntilTheShotIsFired) {
  ArmTorpedoes(10, 2);
  node.Refit([](store::PlayerRecord& rec) { rec.devices[7] = MakeDevice(kPod, 1); });
  Select("100\r3\rY\r", false);
  EXPECT_EQ(100, volley.phasers);
  EXPECT_EQ(3, volley.torpedoes);
  ASSERT_EQ(1u, volley.pods.size());
  const store::PlayerRecord me = Me();
  EXPECT_EQ(1000, me.energy);
  EXPECT_EQ(10, me.torpedoes);
  EXPECT_EQ(kPod, me.devices[7].kind);
}

// Only "Y" launches a pod, so "no" declines it like any other answer.
TEST_F(SelectWeaponsTest, DecliningEverythingAbortsAndSpendsNothing) {
  node.Refit([](store::PlayerRecord& rec) { rec.devices[7] = MakeDevice(kPod, 1); });
  const std::string text = Select("0\rno\r");
  EXPECT_NE(std::string::npos, text.find("<Abort>\n")) << text;
  EXPECT_TRUE(volley.Empty());
  EXPECT_EQ(kPod, Me().devices[7].kind);
  EXPECT_EQ(1000, Me().energy);
}

// Without devices the maximum is 0. An empty answer then gives an empty volley and the abort,
// while 5 is refused before that test is reached.
TEST_F(SelectWeaponsTest, AShipWithoutDevicesCanFireNothing) {
  node.Refit(testing::Strip);
  EXPECT_NE(std::string::npos, Select("\r").find("Fire how many phaser units [0] ? \n<Abort>\n"));
  EXPECT_NE(std::string::npos, Select("5\r").find("You cannot fire that much!\n"));
  EXPECT_EQ(1000, Me().energy);
}

}  // namespace
}  // namespace combat
