/*
 * Pins the on-disk layout of the game's records, then their byte-for-byte round trip, then string
 * handling and colony worth. The layout tests fill a record with telling values, encode it, and
 * compare chosen offsets with literal numbers, using a decoder of their own so that an error
 * shared by the store's reading and writing code cannot hide. The round-trip test goes the other
 * way, from arbitrary bytes through Decode and back.
 */
#include "store/records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "store/device_catalog.h"

namespace store {
namespace {

// Little-endian value of `width` bytes at `offset`, decoded here independently.
std::uint64_t At(const std::vector<std::uint8_t>& bytes, std::size_t offset, int width) {
  std::uint64_t v = 0;
  // Goes from the highest byte down, so the byte at offset ends up lowest: 33 44 in hex reads as
  // 0x4433. The at call throws if a field runs past the record.
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | bytes.at(offset + std::size_t(i));
  return v;
}

// Expected values are unsigned, so a negative field is given as its two's complement bytes at the
// field's own width.
struct Field {
  const char* name;
  std::size_t offset;
  int width;
  std::uint64_t expected;
};

template <typename Record>
std::vector<std::uint8_t> EncodeToBytes(const Record& rec) {
  // The filler is not zero, so a byte that Encode leaves unwritten does not pass for an empty
  // field.
  std::vector<std::uint8_t> bytes(Record::kEncodedSize, 0xEE);
  rec.Encode(std::span<std::uint8_t, Record::kEncodedSize>(bytes.data(), Record::kEncodedSize));
  return bytes;
}

// Offsets are written out in the tests rather than taken from the record code, since the files
// already on disk depend on them.
void ExpectFields(const std::vector<std::uint8_t>& bytes, std::initializer_list<Field> fields) {
  for (const Field& f : fields)
    EXPECT_EQ(f.expected, At(bytes, f.offset, f.width)) << f.name << " at " << f.offset;
}

// Makes a slot whose contents depend on seed, so a slot written in another's place is noticed.
// Value j, counted from 0, is the base plus 16 * seed + j: with seed 4, the sixth value is the
// base plus 69. The class is negative and the disabled byte has its top bit set, which exercises
// the sign handling.
DeviceSlot Device(std::uint8_t kind, int seed) {
  DeviceSlot d;
  d.kind = kind;
  d.deviceClass = static_cast<std::int16_t>(-2 - seed);
  for (std::size_t j = 0; j < 6; ++j) d.values[j] = Comp{0x0102030405060700} + seed * 16 + Comp(j);
  d.disabled = static_cast<std::uint8_t>(0x80 + seed);
  return d;
}

constexpr std::uint64_t kMinus2 = 0xFFFE;  // -2 as a short

TEST(RecordLayout, SectorRecord) {
  SectorRecord rec;
  for (std::size_t i = 0; i < 8; ++i) rec.warps[i] = static_cast<std::int16_t>(0x0101 * (i + 1));
  rec.contents = 7;
  auto bytes = EncodeToBytes(rec);
  // Warps are two bytes each, so the eighth starts at 2 * 7 = 14 and contents follows at 16.
  ExpectFields(bytes, {{"warp1", 0, 2, 0x0101}, {"warp2", 2, 2, 0x0202},
                       {"warp8", 14, 2, 0x0808}, {"contents", 16, 2, 7}});
}

TEST(RecordLayout, DeviceSlot) {
  auto bytes = EncodeToBytes(Device(12, 0));
  // The one-byte kind puts the class at the odd offset 1, so no alignment padding is allowed. The
  // sixth value is at 3 + 8 * 5 = 43.
  ExpectFields(bytes, {{"kind", 0, 1, 12},
                       {"deviceClass", 1, 2, kMinus2},
                       {"value1", 3, 8, 0x0102030405060700},
                       {"value6", 43, 8, 0x0102030405060705},
                       {"disabled", 51, 1, 0x80}});
}

TEST(RecordLayout, PlayerRecord) {
  PlayerRecord rec;
  rec.inUse = 1;
  rec.bbsName.set("JO");
  rec.alias.set("ZED");
  // As a signed 64-bit value, -1 must come out as eight bytes of 0xFF.
  rec.energy = -1;
  rec.credits = 0x1122334455667788;
  for (std::size_t i = 0; i < rec.devices.size(); ++i)
    rec.devices[i] = Device(static_cast<std::uint8_t>(i + 1), int(i));
  rec.probes = 11;
  rec.torpedoes = 12;
  rec.shipFlags = 3;
  rec.lastMailRead = -2;
  rec.solDebt = 99;
  rec.daysSinceLoss = 0x0A0B;
  rec.reserved.fill(0x5A);
  auto bytes = EncodeToBytes(rec);
  // Text is compared as a little-endian number, so the first letter is the low byte. Slot 15
  // starts at 817 and its last byte is 868, right before probes at 869. The last reserved byte,
  // 952, closes the 953-byte record.
  ExpectFields(bytes, {{"inUse", 0, 1, 1},
                       {"bbsName length", 1, 1, 2},
                       {"bbsName text", 2, 2, 'J' | ('O' << 8)},
                       {"alias length", 37, 1, 3},
                       {"alias text", 38, 1, 'Z'},
                       {"energy", 73, 8, ~std::uint64_t{0}},
                       {"credits", 81, 8, 0x1122334455667788},
                       {"slot1 kind", 89, 1, 1},
                       {"slot2 kind", 141, 1, 2},
                       {"slot15 kind", 89 + 52 * 14, 1, 15},
                       {"slot15 disabled", 89 + 52 * 14 + 51, 1, 0x80 + 14},
                       {"probes", 869, 8, 11},
                       {"torpedoes", 877, 8, 12},
                       {"shipFlags", 885, 2, 3},
                       {"lastMailRead", 887, 2, kMinus2},
                       {"solDebt", 889, 8, 99},
                       {"daysSinceLoss", 897, 2, 0x0A0B},
                       {"reserved first", 899, 1, 0x5A},
                       {"reserved last", 952, 1, 0x5A}});
}

TEST(RecordLayout, ColonyRecord) {
  ColonyRecord rec;
  rec.name.set("Earth");
  // One loop serves both kinds of array because a colony has five commodities and five device
  // slots.
  for (std::size_t i = 0; i < 5; ++i) {
    rec.priceLow[i] = static_cast<std::uint8_t>(10 + i);
    rec.priceHigh[i] = static_cast<std::uint8_t>(20 + i);
    rec.stock[i] = Comp(1000 + i);
    rec.production[i] = static_cast<std::uint8_t>(40 + i);
    rec.devices[i] = Device(static_cast<std::uint8_t>(13 + i), int(i));
  }
  rec.colonists = 12500;
  rec.contamination = 9;
  rec.money = 250000;
  rec.flags = 7;
  rec.owner = 201;
  rec.askingPrice = 7500000;
  rec.torpedoes = 250;
  rec.factories = 5;
  rec.purchaseCursor = 1;
  rec.reserved.fill(0xA5);
  auto bytes = EncodeToBytes(rec);
  // Slot 5 starts at 121 + 208 = 329 and ends at 380, so purchaseCursor comes at 381. Checking the
  // first and last element of an array shows both its start and its stride.
  ExpectFields(bytes, {{"name length", 0, 1, 5},
                       {"name text", 1, 1, 'E'},
                       {"priceLow1", 21, 1, 10},
                       {"priceLow5", 25, 1, 14},
                       {"priceHigh1", 26, 1, 20},
                       {"priceHigh5", 30, 1, 24},
                       {"stock1", 31, 8, 1000},
                       {"stock5", 63, 8, 1004},
                       {"colonists", 71, 8, 12500},
                       {"contamination", 79, 1, 9},
                       {"money", 80, 8, 250000},
                       {"flags", 88, 2, 7},
                       {"owner", 90, 2, 201},
                       {"askingPrice", 92, 8, 7500000},
                       {"torpedoes", 100, 8, 250},
                       {"production1", 108, 1, 40},
                       {"production5", 112, 1, 44},
                       {"factories", 113, 8, 5},
                       {"slot1 kind", 121, 1, 13},
                       {"slot5 kind", 121 + 52 * 4, 1, 17},
                       {"slot5 value6", 121 + 52 * 4 + 43, 8, 0x0102030405060700 + 64 + 5},
                       {"purchaseCursor", 381, 1, 1},
                       {"reserved first", 382, 1, 0xA5},
                       {"reserved last", 400, 1, 0xA5}});
}

TEST(RecordLayout, ColonyValueRecord) {
  ColonyValueRecord rec;
  // The name has 16 characters; as the length byte is at offset 0, the last one is at offset 16.
  // The value still starts at 21, because the field keeps its full width whatever the text length.
  rec.name.set("Gorn Home Planet");
  rec.value = 0x0102030405;
  rec.owner = 205;
  auto bytes = EncodeToBytes(rec);
  ExpectFields(bytes, {{"name length", 0, 1, 16},
                       {"name last", 16, 1, 't'},
                       {"value", 21, 8, 0x0102030405},
                       {"owner", 29, 2, 205}});
}

TEST(RecordLayout, DroneRecord) {
  DroneRecord rec;
  // The two bytes differ so that swapping them would show; read as a short they give 0x4433.
  rec.reserved0 = {0x33, 0x44};
  rec.owner = 17;
  rec.torpedoes = 5;
  rec.energy = 6;
  // Slot 5 gets seed 4, hence its disabled byte 0x84 at 279, just before program at 280.
  for (std::size_t i = 0; i < 5; ++i) rec.devices[i] = Device(static_cast<std::uint8_t>(3 + i), int(i));
  rec.program = 3;
  rec.tollFee = 1234;
  rec.reserved1.fill(0x77);
  auto bytes = EncodeToBytes(rec);
  ExpectFields(bytes, {{"reserved0", 0, 2, 0x4433},
                       {"owner", 2, 2, 17},
                       {"torpedoes", 4, 8, 5},
                       {"energy", 12, 8, 6},
                       {"slot1 kind", 20, 1, 3},
                       {"slot5 disabled", 20 + 52 * 4 + 51, 1, 0x84},
                       {"program", 280, 1, 3},
                       {"tollFee", 281, 8, 1234},
                       {"reserved1 first", 289, 1, 0x77},
                       {"reserved1 last", 308, 1, 0x77}});
}

TEST(RecordLayout, PlayerNewsRecord) {
  PlayerNewsRecord rec;
  rec.recipient = 1007;
  rec.text.set("Hi");
  auto bytes = EncodeToBytes(rec);
  // The text starts at 3, after the two-byte recipient and the length byte.
  ExpectFields(bytes, {{"recipient", 0, 2, 1007}, {"text length", 2, 1, 2},
                       {"text", 3, 2, 'H' | ('i' << 8)}});
}

// Every byte of a file record, string tails and reserved areas included, survives a
// read and rewrite.
template <typename Record>
void ExpectRawRoundTrip(std::uint32_t seed) {
  std::vector<std::uint8_t> original(Record::kEncodedSize);
  for (auto& b : original) {
    // A linear congruential step; the unsigned arithmetic wraps by definition. The byte is taken
    // from bits 16 to 23 because the low bits of such a generator repeat quickly.
    seed = seed * 1103515245u + 12345u;
    // Setting the low bit makes each byte odd. It then differs both from the zero of a field that
    // Decode skipped and from the even filler 0xEE of a byte that Encode skipped.
    b = static_cast<std::uint8_t>((seed >> 16) | 1);
  }
  Record rec;
  rec.Decode(std::span<const std::uint8_t, Record::kEncodedSize>(original.data(),
                                                                 Record::kEncodedSize));
  EXPECT_EQ(original, EncodeToBytes(rec)) << "seed " << seed;
}

TEST(RecordRoundTrip, KeepsEveryByte) {
  // A new record type needs its own line here to be covered.
  for (std::uint32_t seed : {1u, 2u, 0xDEADu}) {
    ExpectRawRoundTrip<SectorRecord>(seed);
    ExpectRawRoundTrip<DeviceSlot>(seed);
    ExpectRawRoundTrip<PlayerRecord>(seed);
    ExpectRawRoundTrip<ColonyRecord>(seed);
    ExpectRawRoundTrip<ColonyValueRecord>(seed);
    ExpectRawRoundTrip<DroneRecord>(seed);
    ExpectRawRoundTrip<PlayerNewsRecord>(seed);
  }
}

TEST(PascalStringTest, ShorterTextKeepsTailAndReadersUseLength) {
  PascalString<5> s;
  s.set("ABCDE");
  s.set("XY");
  EXPECT_EQ("XY", s.str());
  // The old C, D and E stay behind the new length of 2, which is what lets a rewrite leave unused
  // positions as they were.
  EXPECT_EQ((std::array<std::uint8_t, 6>{2, 'X', 'Y', 'C', 'D', 'E'}), s.raw);
  s.set("TOO LONG");
  EXPECT_EQ("TOO L", s.str());
  // str cuts the length at 5, so a bad length byte cannot make it read beyond the array.
  s.raw[0] = 200;  // a hand-edited length past the field
  EXPECT_EQ("TOO L", s.str());
}

TEST(ColonyValueTest, SumsMoneyBaseDevicesStockAndTorpedoes) {
  ColonyRecord rec;
  rec.money = 1000;
  rec.stock = {1, 1, 1, 1, 1};
  // One unit of each commodity adds 100 in total, the sum of the five unit values.
  EXPECT_EQ(1000 + 70000 + 100, ColonyValue(rec, 750));

  rec.devices[0] = store::MakeDevice(13, 2);  // Planetary Defense, 2 x 32000
  rec.devices[2].kind = 0;
  rec.devices[2].deviceClass = 9;  // an empty slot adds nothing whatever it holds
  rec.torpedoes = 3;
  // The sum is 137350, of which the torpedoes make 3 * 750 = 2250.
  EXPECT_EQ(1000 + 70000 + 64000 + 100 + 3 * 750, ColonyValue(rec, 750));
}

TEST(ColonyValueTest, DeviceValueCountsClassZeroAsOne) {
  EXPECT_EQ(17000, DeviceValue(3, 0));
  EXPECT_EQ(17000, DeviceValue(3, 1));
  EXPECT_EQ(7230 * 3, DeviceValue(11, 3));
  // A kind outside the catalog's 1 to 17 is worth 0 whatever its class.
  EXPECT_EQ(0, DeviceValue(99, 4));
}

}  // namespace
}  // namespace store
