/*
 * Checks the constant catalog and the devices built from it. Rows are looked up by kind number and
 * compared with literal values, so a row that moves or changes shows up here. MakeDevice is then
 * checked for scaling, for class 0 and for a kind outside the catalog.
 */
#include "store/device_catalog.h"

#include <gtest/gtest.h>

namespace store {
namespace {

TEST(DeviceCatalogTest, KindsHoldTheirRows) {
  EXPECT_EQ("Nothing", store::Kind(0).name);
  EXPECT_EQ("Planet Screens", store::Kind(17).name);
  // 18 and -1 lie just outside the range on either side and fall back to row 0.
  EXPECT_EQ("Nothing", store::Kind(18).name);
  EXPECT_EQ("Nothing", store::Kind(-1).name);

  const store::DeviceKind& cargo = store::Kind(5);
  EXPECT_EQ(34500, cargo.basePrice);
  EXPECT_EQ((std::array<std::uint8_t, 6>{5, 6, 7, 8, 9, 10}), cargo.functionCodes);
  EXPECT_EQ(75, cargo.baseValues[0]);
  EXPECT_EQ(1, cargo.usable);
  EXPECT_EQ(store::kFitsShip, cargo.fitsIn);

  const store::DeviceKind& defense = store::Kind(13);
  EXPECT_EQ((std::array<std::uint8_t, 6>{2, 4, 21, 0, 0, 0}), defense.functionCodes);
  EXPECT_EQ((std::array<store::Comp, 6>{300, 750, 10, 0, 0, 0}), defense.baseValues);
  EXPECT_EQ(500, defense.maxClass);
  EXPECT_EQ(store::kFitsPlanet, defense.fitsIn);

  EXPECT_EQ(store::kFitsShip | store::kFitsDrone, store::Kind(11).fitsIn);
  EXPECT_EQ(9999, store::Kind(3).maxClass);
  EXPECT_EQ(7230, store::Kind(11).basePrice);
}

TEST(DeviceCatalogTest, MakeDeviceScalesValuesByClass) {
  // Base value 250 times class 4 gives 1000.
  store::DeviceSlot phaser = store::MakeDevice(3, 4);
  EXPECT_EQ(3, phaser.kind);
  EXPECT_EQ(4, phaser.deviceClass);
  EXPECT_EQ(1000, phaser.values[0]);
  EXPECT_EQ(0, phaser.disabled);

  // Armor has two base values, and both must be scaled.
  store::DeviceSlot armor = store::MakeDevice(11, 1);
  EXPECT_EQ(250, armor.values[0]);
  EXPECT_EQ(250, armor.values[1]);

  store::DeviceSlot zero = store::MakeDevice(1, 0);  // class 0 counts as 1
  EXPECT_EQ(2000, zero.values[0]);

  // Row 0 has only zero values, so class 3 leaves them at zero.
  store::DeviceSlot bogus = store::MakeDevice(42, 3);
  EXPECT_EQ(0, bogus.kind);
  EXPECT_EQ((std::array<store::Comp, 6>{}), bogus.values);
}

}  // namespace
}  // namespace store
