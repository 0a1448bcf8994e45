#pragma once
// The game's fixed-size records, byte for byte as they stand in the shared files.
// Every record keeps its reserved areas and the raw bytes of its string fields, so a
// read and rewrite changes only the fields a dialogue set.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "store/comp.h"

namespace store {

// A string[N] field: a length byte and N character positions. Bytes past the length
// are kept as read.
template <std::size_t N>
struct PascalString {
  std::array<std::uint8_t, N + 1> raw{};
  std::string str() const;  // the first min(length, N) characters
  // Sets the text, cut at N; positions past the new length keep their old bytes.
  void set(std::string_view text);
  bool operator==(const PascalString&) const = default;
};

inline constexpr int kSectorCount = 2000;
inline constexpr int kPlayerCount = 250;
inline constexpr int kHumanPlayerCount = 200;
inline constexpr int kFirstRace = 201;
inline constexpr int kRaceCount = 6;
inline constexpr int kShipSlots = 15;
inline constexpr int kColonySlots = 5;
inline constexpr int kCommodityCount = 5;
inline constexpr int kMaxNodes = 8;

// Contents flags of a sector (1-based flag numbers; bit value 1 << (f - 1)).
inline constexpr int kFlagColony = 1;
inline constexpr int kFlagPort = 2;
inline constexpr int kFlagDrone = 3;
// The bit of flag `flag` in SectorRecord::contents.
constexpr std::int16_t FlagBit(int flag) { return static_cast<std::int16_t>(1 << (flag - 1)); }

struct SectorRecord {
  static constexpr std::size_t kEncodedSize = 18;
  std::array<std::int16_t, 8> warps{};  // warps[0] is slot 1
  std::int16_t contents = 0;
  void Decode(std::span<const std::uint8_t, kEncodedSize> in);
  void Encode(std::span<std::uint8_t, kEncodedSize> out) const;
};

struct DeviceSlot {
  static constexpr std::size_t kEncodedSize = 52;
  std::uint8_t kind = 0;  // catalog index 1..17, 0 = empty
  std::int16_t deviceClass = 0;
  std::array<Comp, 6> values{};  // values[0] is value 1
  std::uint8_t disabled = 0;
  void Decode(std::span<const std::uint8_t, kEncodedSize> in);
  void Encode(std::span<std::uint8_t, kEncodedSize> out) const;
};

struct PlayerRecord {
  static constexpr std::size_t kEncodedSize = 953;
  std::uint8_t inUse = 0;
  PascalString<35> bbsName;
  PascalString<35> alias;
  Comp energy = 0;
  Comp credits = 0;
  std::array<DeviceSlot, kShipSlots> devices{};  // devices[0] is slot 1
  Comp probes = 0;
  Comp torpedoes = 0;
  std::int16_t shipFlags = 0;
  std::int16_t lastMailRead = 0;
  Comp solDebt = 0;
  std::int16_t daysSinceLoss = 0;
  std::array<std::uint8_t, 54> reserved{};
  void Decode(std::span<const std::uint8_t, kEncodedSize> in);
  void Encode(std::span<std::uint8_t, kEncodedSize> out) const;
};

struct ColonyRecord {
  static constexpr std::size_t kEncodedSize = 401;
  PascalString<20> name;
  std::array<std::uint8_t, kCommodityCount> priceLow{};   // [0] is commodity 1
  std::array<std::uint8_t, kCommodityCount> priceHigh{};
  std::array<Comp, kCommodityCount> stock{};
  Comp colonists = 0;
  std::uint8_t contamination = 0;
  Comp money = 0;
  std::int16_t flags = 0;  // 1 trading, 2 SOL, 4 purchasing price on
  std::int16_t owner = 0;
  Comp askingPrice = 0;
  Comp torpedoes = 0;
  std::array<std::uint8_t, kCommodityCount> production{};
  Comp factories = 0;
  std::array<DeviceSlot, kColonySlots> devices{};
  std::uint8_t purchaseCursor = 0;
  std::array<std::uint8_t, 19> reserved{};
  void Decode(std::span<const std::uint8_t, kEncodedSize> in);
  void Encode(std::span<std::uint8_t, kEncodedSize> out) const;
};

inline constexpr std::int16_t kColonyTrading = 1;
inline constexpr std::int16_t kColonySol = 2;
inline constexpr std::int16_t kColonyForSale = 4;

struct ColonyValueRecord {
  static constexpr std::size_t kEncodedSize = 31;
  PascalString<20> name;
  Comp value = 0;
  std::int16_t owner = 0;
  void Decode(std::span<const std::uint8_t, kEncodedSize> in);
  void Encode(std::span<std::uint8_t, kEncodedSize> out) const;
};

struct DroneRecord {
  static constexpr std::size_t kEncodedSize = 309;
  std::array<std::uint8_t, 2> reserved0{};
  std::int16_t owner = 0;
  Comp torpedoes = 0;
  Comp energy = 0;
  std::array<DeviceSlot, kColonySlots> devices{};
  std::uint8_t program = 0;  // 1 Defensive .. 5 Guard Planet/Port
  Comp tollFee = 0;
  std::array<std::uint8_t, 20> reserved1{};
  void Decode(std::span<const std::uint8_t, kEncodedSize> in);
  void Encode(std::span<std::uint8_t, kEncodedSize> out) const;
};

struct PlayerNewsRecord {
  static constexpr std::size_t kEncodedSize = 83;
  std::int16_t recipient = 0;  // +1000 once shown; the header record holds 251
  PascalString<80> text;
  void Decode(std::span<const std::uint8_t, kEncodedSize> in);
  void Encode(std::span<std::uint8_t, kEncodedSize> out) const;
};

template <std::size_t N>
std::string PascalString<N>::str() const {
  std::size_t length = raw[0] < N ? raw[0] : N;
  return std::string(raw.begin() + 1, raw.begin() + 1 + static_cast<std::ptrdiff_t>(length));
}

template <std::size_t N>
void PascalString<N>::set(std::string_view text) {
  std::size_t length = text.size() < N ? text.size() : N;
  raw[0] = static_cast<std::uint8_t>(length);
  for (std::size_t i = 0; i < length; ++i) raw[i + 1] = static_cast<std::uint8_t>(text[i]);
}

// Worth of a colony or port: money + 70000 + devices + stock at unit values +
// torpedoes at torpedoCost.
Comp ColonyValue(const ColonyRecord& rec, Comp torpedoCost);
// round(base price of kind * class); class 0 counts as 1.
Comp DeviceValue(int kind, int deviceClass);

}  // namespace store
