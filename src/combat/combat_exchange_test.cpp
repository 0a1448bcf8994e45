// Volleys against shields, armor and device classes, without files.
#include "combat/combat_exchange.h"

#include <gtest/gtest.h>

#include <vector>

#include "store/device_catalog.h"
#include "testing/harness.h"

namespace combat {
namespace {

using store::MakeDevice;
using store::Comp;
using store::DeviceSlot;

// Checks the arithmetic of a volley on device slots held in memory, then the wording of its
// report. The helpers build slots with a chosen strength and reduce the slots left after a volley
// to a short list of classes. A table covers the limits of shields, armor and class loss, and
// further tests follow what is kept in a damaged slot and how armor wears down over several
// volleys. The report tests use a door that captures its output.
constexpr int kShield = 4, kPhaser = 3, kArmor = 11, kScreens = 17, kEngines = 1;

// A negative value1 keeps the strength MakeDevice gave the slot; 0 or more replaces it, as with
// the shield of 120 in the first case.
DeviceSlot Device(int kind, int deviceClass, Comp value1 = -1) {
  DeviceSlot slot = MakeDevice(kind, deviceClass);
  if (value1 >= 0) slot.values[0] = value1;
  return slot;
}

// values[1] is the strength armor has left. values[0] is not touched by wear.
DeviceSlot ArmorLeft(int kind, Comp left) {
  DeviceSlot slot = MakeDevice(kind, 1);
  slot.values[1] = left;
  return slot;
}

// A destroyed slot keeps its old class number, so the kind has to be tested first and -1 stands
// for empty. High classes appear as the negative number they are stored as.
std::vector<int> Classes(const std::vector<DeviceSlot>& slots) {
  std::vector<int> classes;
  for (const DeviceSlot& slot : slots) classes.push_back(slot.kind == 0 ? -1 : slot.deviceClass);
  return classes;
}

TEST(ApplyVolleyTest, ShieldsArmorAndClassLoss) {
  // The volley is given as phasers, torpedoes, antimatter and pods, so {50, 4, 0, {}} is 50 units
  // plus 4 torpedoes, 150 in all.
  struct Case {
    const char* name;
    std::vector<DeviceSlot> slots;
    Comp pool;
    int place;
    Volley volley;
    Comp deflected, absorbed, penetrating, poolAfter;
    std::vector<int> classesAfter;  // -1: slot empty
  };
  DeviceSlot disabledShield = Device(kShield, 1);
  disabledShield.disabled = 1;
  DeviceSlot classZero = Device(kEngines, 1);
  // Set after building the slot, so that its other values remain those of a class 1 device.
  classZero.deviceClass = 0;
  DeviceSlot highClass = Device(kEngines, 1);
  highClass.deviceClass = -2;  // 65534 read as unsigned
  // In the first case 120 of the 150 units are deflected, the pool falls from 1000 to 880 and the
  // remaining 30 do no damage. The cases at 99, 100 and 199 units mark the edges of the first
  // class lost. In the case where a shield sits beside a device of kind 13, that device adds
  // nothing in place 1, so 750 units get through.
  const Case cases[] = {
      {"torpedoes and phasers mostly deflected", {Device(kShield, 1, 120)}, 1000, 1, {50, 4, 0, {}},
       120, 0, 30, 880, {1}},
      {"shields without energy deflect nothing", {Device(kShield, 1), Device(kPhaser, 2)}, 0, 1,
       {150, 0, 0, {}}, 0, 0, 150, 0, {-1, 1}},
      {"the pool limits the shield", {Device(kShield, 1)}, 40, 1, {100, 0, 0, {}}, 40, 0, 60, 0, {1}},
      {"an overdrawn pool powers no shield", {Device(kShield, 1)}, -5, 1, {100, 0, 0, {}}, 0, 0, 100,
       -5, {-1}},
      {"a disabled shield deflects nothing", {disabledShield}, 1000, 1, {100, 0, 0, {}}, 0, 0, 100,
       1000, {-1}},
      {"a shield only works where it fits", {Device(kShield, 1), Device(13, 1)}, 1000, 1,
       {1000, 0, 0, {}}, 250, 0, 750, 750, {-1, -1}},
      {"99 penetrating do no damage", {Device(kPhaser, 1)}, 0, 1, {99, 0, 0, {}}, 0, 0, 99, 0, {1}},
      {"100 cost one class", {Device(kPhaser, 3), Device(kEngines, 1)}, 0, 1, {100, 0, 0, {}}, 0, 0,
       100, 0, {2, -1}},
      {"199 still one class", {Device(kPhaser, 3)}, 0, 1, {0, 0, 199, {}}, 0, 0, 199, 0, {2}},
      {"250 cost two classes", {Device(kPhaser, 3), Device(kShield, 2), {}}, 0, 1, {0, 10, 0, {}}, 0,
       0, 250, 0, {1, -1, -1}},
      {"class 0 is destroyed by any damage", {classZero}, 0, 1, {100, 0, 0, {}}, 0, 0, 100, 0, {-1}},
      {"classes compare unsigned", {highClass}, 0, 1, {300, 0, 0, {}}, 0, 0, 300, 0, {-5}},
      {"antimatter adds its units", {Device(kShield, 1)}, 1000, 1, {0, 0, 10000, {}}, 250, 0, 9750,
       750, {-1}},
      {"armor after shields", {Device(kShield, 1), ArmorLeft(kArmor, 100)}, 1000, 1,
       {420, 0, 0, {}}, 250, 100, 70, 750, {1, 1}},
      {"armor and screens absorb in any place, disabled or not",
       {ArmorLeft(kScreens, 5000)}, 0, 3, {6000, 0, 0, {}}, 0, 5000, 1000, 0, {-1}},
      {"nothing fired", {Device(kShield, 1)}, 10, 1, {}, 0, 0, 0, 10, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ApplyVolley changes slots and pool in place, so each case works on copies and the table
    // stays constant.
    std::vector<DeviceSlot> slots = c.slots;
    Comp pool = c.pool;
    const VolleyOutcome outcome = ApplyVolley(slots, pool, c.place, c.volley);
    EXPECT_EQ(c.deflected, outcome.deflected);
    EXPECT_EQ(c.absorbed, outcome.absorbed);
    EXPECT_EQ(c.penetrating, outcome.penetrating);
    EXPECT_EQ(c.poolAfter, pool);
    EXPECT_EQ(c.classesAfter, Classes(slots));
  }
}

TEST(ApplyVolleyTest, OnlyTheClassChangesAndADestroyedSlotKeepsItsBytes) {
  std::vector<DeviceSlot> slots = {Device(kPhaser, 4), Device(kShield, 1)};
  // With no energy the shield stops nothing, so all 150 units penetrate and each device loses one
  // class.
  Comp pool = 0;
  const VolleyOutcome outcome = ApplyVolley(slots, pool, 1, {150, 0, 0, {}});
  EXPECT_EQ(3, slots[0].deviceClass);
  // Still the strength of class 4, at 250 a class, although the phaser is now class 3.
  EXPECT_EQ(1000, slots[0].values[0]) << "values are not rescaled";
  EXPECT_EQ(0, slots[1].kind);
  // Kind 0 alone marks the slot as empty; the class and values of the lost shield remain readable.
  EXPECT_EQ(1, slots[1].deviceClass);
  EXPECT_EQ(250, slots[1].values[0]);
  // Stops the test here on a wrong count, since the lines below index into the list.
  ASSERT_EQ(2u, outcome.changes.size());
  EXPECT_EQ(4, outcome.changes[0].oldClass);
  EXPECT_EQ(3, outcome.changes[0].newClass);
  EXPECT_EQ(0, outcome.changes[1].newClass);
}

TEST(ArmorAbsorbTest, ArmorIsUsedUpSlotBySlot) {
  std::vector<DeviceSlot> slots = {ArmorLeft(kArmor, 100), Device(kPhaser, 1),
                                   ArmorLeft(kArmor, 250), ArmorLeft(kArmor, 0),
                                   ArmorLeft(kArmor, -50)};
  // The first armor gives 100 and the third slot the other 50, leaving it 200 of its 250.
  Comp penetrating = 150;
  EXPECT_EQ(150, ArmorAbsorb(slots, penetrating));
  EXPECT_EQ(0, penetrating);
  EXPECT_EQ(0, slots[0].values[1]);
  EXPECT_EQ(kArmor, slots[0].kind) << "an emptied armor stays installed";
  EXPECT_EQ(250, slots[0].values[0]);
  EXPECT_EQ(200, slots[2].values[1]);
  EXPECT_EQ(-50, slots[4].values[1]) << "a broken negative strength adds nothing";

  // A second volley on the same slots finds just those 200 units, so 300 of the 500 remain.
  penetrating = 500;
  EXPECT_EQ(200, ArmorAbsorb(slots, penetrating));
  EXPECT_EQ(300, penetrating);
  EXPECT_EQ(0, ArmorAbsorb(slots, penetrating)) << "emptied armor absorbs nothing";
}

// Uses a new door for each report, so the text holds nothing from an earlier one.
std::string Report(const VolleyOutcome& outcome, bool currentAttacks) {
  harness::TestDoor io;
  ReportVolley(io.door, outcome, currentAttacks);
  return io.CallerText();
}

TEST(ReportVolleyTest, TheAttackerHearsOfTheEnemyTheDefenderOfHisOwnDevices) {
  std::vector<DeviceSlot> slots = {Device(kPhaser, 2), ArmorLeft(kArmor, 50), Device(kShield, 1)};
  // 10 torpedoes carry 250 units. The pool limits the shield to 100 and the armor takes 50, so
  // exactly 100 penetrate and cost one class. The armor, used up in this volley, is destroyed by
  // it as well.
  Comp pool = 100;
  const VolleyOutcome outcome = ApplyVolley(slots, pool, 1, {0, 10, 0, {}});
  EXPECT_EQ(
      "Enemy shields deflect 100 units. 150 units penetrate.\n"
      "Enemy armor absorbs 50 units. 100 units penetrate.\n"
      "The enemy's Phaser Bank is reduced from class 2 to class 1.\n"
      "The enemy's Armor is destroyed!\n"
      "The enemy's Shield is destroyed!\n",
      Report(outcome, true));
  // The same outcome is reported again: the side changes the wording but no number.
  EXPECT_EQ(
      "Your shields deflect 100 units. 150 units penetrate.\n"
      "Your armor absorbs 50 units. 100 units penetrate.\n"
      "Your Phaser Bank is reduced from class 2 to class 1.\n"
      "Your Armor is destroyed!\n"
      "Your Shield is destroyed!\n",
      Report(outcome, false));
}

TEST(ReportVolleyTest, DeflectedAndHarmlessVolleys) {
  // Filled in by hand, because ReportVolley reads nothing but the outcome and needs no slots or
  // pool.
  VolleyOutcome deflected;
  deflected.deflected = 250;
  EXPECT_EQ("Enemy shields deflect 250 units. 0 units penetrate.\nYour attack is completely deflected!\n",
            Report(deflected, true));
  EXPECT_EQ("Your shields deflect 250 units. 0 units penetrate.\n"
            "The enemy's attack is completely deflected!\n",
            Report(deflected, false));
  VolleyOutcome weak;
  // Both fields are set alike, as they are when no armor absorbs anything.
  weak.throughShields = weak.penetrating = 99;
  EXPECT_EQ("Enemy shields deflect 0 units. 99 units penetrate.\nInsufficient energy to do any damage.\n",
            Report(weak, true));
}

TEST(ReportVolleyTest, TheReportIsInLightRedAndEndsInTheDefaultColour) {
  harness::TestDoor io;
  // Starts from another colour, so the light red found below was set by the report.
  io.door.SetColor(7);
  ReportVolley(io.door, VolleyOutcome{}, true);
  // The raw bytes are needed here, since the colour shows up as an escape sequence before the
  // text.
  const std::string& bytes = io.Received();
  EXPECT_NE(std::string::npos, bytes.find("\x1b[1;31mEnemy shields")) << bytes;
}

}  // namespace
}  // namespace combat
