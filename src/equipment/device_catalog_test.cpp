/*
 * Checks rows of the device table and the slots built from them, including kind numbers that have
 * no row of their own.
 */
#include "equipment/device_catalog.h"

#include <gtest/gtest.h>

namespace equipment {
namespace {

TEST(DeviceCatalogTest, KindsHoldTheirRows) {
  // Numbers on either side of the table, here 18 and -1, give the same "Nothing" row as 0, so a
  // lookup with a bad kind still has a result.
  EXPECT_EQ("Nothing", Kind(0).name);
  EXPECT_EQ("Planet Screens", Kind(17).name);
  EXPECT_EQ("Nothing", Kind(18).name);
  EXPECT_EQ("Nothing", Kind(-1).name);

  const DeviceKind& cargo = Kind(5);
  EXPECT_EQ(34500, cargo.basePrice);
  EXPECT_EQ((std::array<std::uint8_t, 6>{5, 6, 7, 8, 9, 10}), cargo.functionCodes);
  EXPECT_EQ(75, cargo.baseValues[0]);
  EXPECT_EQ(1, cargo.usable);
  EXPECT_EQ(kFitsShip, cargo.fitsIn);

  const DeviceKind& defense = Kind(13);
  EXPECT_EQ((std::array<std::uint8_t, 6>{2, 4, 21, 0, 0, 0}), defense.functionCodes);
  EXPECT_EQ((std::array<store::Comp, 6>{300, 750, 10, 0, 0, 0}), defense.baseValues);
  EXPECT_EQ(500, defense.maxClass);
  EXPECT_EQ(kFitsPlanet, defense.fitsIn);

  EXPECT_EQ(kFitsShip | kFitsDrone, Kind(11).fitsIn);
  EXPECT_EQ(9999, Kind(3).maxClass);
  EXPECT_EQ(7230, Kind(11).basePrice);
}

TEST(DeviceCatalogTest, MakeDeviceScalesValuesByClass) {
  store::DeviceSlot phaser = MakeDevice(3, 4);
  EXPECT_EQ(3, phaser.kind);
  EXPECT_EQ(4, phaser.deviceClass);
  EXPECT_EQ(1000, phaser.values[0]);
  EXPECT_EQ(0, phaser.disabled);

  // Armor needs both values equal when new: the listing prints the second over the first, as what
  // is left of the whole.
  store::DeviceSlot armor = MakeDevice(11, 1);
  EXPECT_EQ(250, armor.values[0]);
  EXPECT_EQ(250, armor.values[1]);

  store::DeviceSlot zero = MakeDevice(1, 0);  // class 0 counts as 1
  EXPECT_EQ(2000, zero.values[0]);

  // An unknown kind becomes an empty slot of kind 0 instead of keeping the number 42.
  store::DeviceSlot bogus = MakeDevice(42, 3);
  EXPECT_EQ(0, bogus.kind);
  EXPECT_EQ((std::array<store::Comp, 6>{}), bogus.values);
}

}  // namespace
}  // namespace equipment
