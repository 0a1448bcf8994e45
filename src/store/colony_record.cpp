// ColonyRecord, 401 bytes, COLONY.VTL record n = the port or colony of sector n:
//
//   offset  width           field
//   0       string[20]      name
//   21      5 x byte        priceLow (commodity i at 21+(i-1))
//   26      5 x byte        priceHigh
//   31      5 x comp        stock (commodity i at 31+8(i-1))
//   71      comp            colonists
//   79      byte            contamination
//   80      comp            money
//   88      short           flags (1 trading, 2 SOL, 4 purchasing price on)
//   90      short           owner
//   92      comp            askingPrice
//   100     comp            torpedoes
//   108     5 x byte        production
//   113     comp            factories
//   121     5 x DeviceSlot  devices (slot i at 121+52(i-1))
//   381     byte            purchaseCursor
//   382     19 bytes        reserved
#include "store/coding.h"
#include "store/records.h"

namespace store {
namespace {
constexpr std::size_t kSlot = DeviceSlot::kEncodedSize;
constexpr std::size_t kName = 0;
constexpr std::size_t kPriceLow = kName + 21;
constexpr std::size_t kPriceHigh = kPriceLow + kCommodityCount;
constexpr std::size_t kStock = kPriceHigh + kCommodityCount;
constexpr std::size_t kColonists = kStock + 8 * kCommodityCount;
constexpr std::size_t kContamination = kColonists + 8;
constexpr std::size_t kMoney = kContamination + 1;
constexpr std::size_t kFlags = kMoney + 8;
constexpr std::size_t kOwner = kFlags + 2;
constexpr std::size_t kAskingPrice = kOwner + 2;
constexpr std::size_t kTorpedoes = kAskingPrice + 8;
constexpr std::size_t kProduction = kTorpedoes + 8;
constexpr std::size_t kFactories = kProduction + kCommodityCount;
constexpr std::size_t kDevices = kFactories + 8;
constexpr std::size_t kPurchaseCursor = kDevices + kColonySlots * kSlot;
constexpr std::size_t kReserved = kPurchaseCursor + 1;
static_assert(kStock == 31 && kMoney == 80 && kProduction == 108 && kDevices == 121);
static_assert(kPurchaseCursor == 381 && kReserved + 19 == ColonyRecord::kEncodedSize);
}  // namespace

void ColonyRecord::Decode(std::span<const std::uint8_t, kEncodedSize> in) {
  GetBytes(in, kName, name.raw);
  GetBytes(in, kPriceLow, priceLow);
  GetBytes(in, kPriceHigh, priceHigh);
  for (std::size_t i = 0; i < stock.size(); ++i) stock[i] = GetComp(in, kStock + 8 * i);
  colonists = GetComp(in, kColonists);
  contamination = GetByte(in, kContamination);
  money = GetComp(in, kMoney);
  flags = GetShort(in, kFlags);
  owner = GetShort(in, kOwner);
  askingPrice = GetComp(in, kAskingPrice);
  torpedoes = GetComp(in, kTorpedoes);
  GetBytes(in, kProduction, production);
  factories = GetComp(in, kFactories);
  for (std::size_t i = 0; i < devices.size(); ++i)
    devices[i].Decode(SubRecord<kSlot>(in, kDevices + kSlot * i));
  purchaseCursor = GetByte(in, kPurchaseCursor);
  GetBytes(in, kReserved, reserved);
}

void ColonyRecord::Encode(std::span<std::uint8_t, kEncodedSize> out) const {
  PutBytes(out, kName, name.raw);
  PutBytes(out, kPriceLow, priceLow);
  PutBytes(out, kPriceHigh, priceHigh);
  for (std::size_t i = 0; i < stock.size(); ++i) PutComp(out, kStock + 8 * i, stock[i]);
  PutComp(out, kColonists, colonists);
  PutByte(out, kContamination, contamination);
  PutComp(out, kMoney, money);
  PutShort(out, kFlags, flags);
  PutShort(out, kOwner, owner);
  PutComp(out, kAskingPrice, askingPrice);
  PutComp(out, kTorpedoes, torpedoes);
  PutBytes(out, kProduction, production);
  PutComp(out, kFactories, factories);
  for (std::size_t i = 0; i < devices.size(); ++i)
    devices[i].Encode(SubRecordOut<kSlot>(out, kDevices + kSlot * i));
  PutByte(out, kPurchaseCursor, purchaseCursor);
  PutBytes(out, kReserved, reserved);
}

}  // namespace store
