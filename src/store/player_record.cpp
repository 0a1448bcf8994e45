// PlayerRecord, 953 bytes, USERS.VTL record n = player n:
//
//   offset  width           field
//   0       byte            inUse
//   1       string[35]      bbsName
//   37      string[35]      alias
//   73      comp            energy
//   81      comp            credits
//   89      15 x DeviceSlot devices (slot i at 89+52(i-1))
//   869     comp            probes
//   877     comp            torpedoes
//   885     short           shipFlags
//   887     short           lastMailRead
//   889     comp            solDebt
//   897     short           daysSinceLoss
//   899     54 bytes        reserved
#include "store/coding.h"
#include "store/records.h"

namespace store {
namespace {
constexpr std::size_t kSlot = DeviceSlot::kEncodedSize;
constexpr std::size_t kInUse = 0;
constexpr std::size_t kBbsName = 1;
// A string[35] takes 36 bytes, its length byte included, so alias starts at 1 + 36 = 37 and energy
// at 37 + 36 = 73.
constexpr std::size_t kAlias = kBbsName + 36;
constexpr std::size_t kEnergy = kAlias + 36;
constexpr std::size_t kCredits = kEnergy + 8;
constexpr std::size_t kDevices = kCredits + 8;
// Fifteen slots of 52 bytes take 780, which puts probes at 89 + 780 = 869.
constexpr std::size_t kProbes = kDevices + kShipSlots * kSlot;
constexpr std::size_t kTorpedoes = kProbes + 8;
constexpr std::size_t kShipFlags = kTorpedoes + 8;
constexpr std::size_t kLastMailRead = kShipFlags + 2;
constexpr std::size_t kSolDebt = kLastMailRead + 2;
constexpr std::size_t kDaysSinceLoss = kSolDebt + 8;
constexpr std::size_t kReserved = kDaysSinceLoss + 2;
// Each offset builds on the one before, so a wrong width shifts all that follow. These fixed
// points show which stretch moved, and catch two errors that would cancel out in the total.
static_assert(kAlias == 37 && kDevices == 89 && kProbes == 869 && kReserved == 899);
static_assert(kReserved + 54 == PlayerRecord::kEncodedSize);
}  // namespace

// Fields are found by offset, not by a running position, so the statements may stand in any order.
// Encode must use the same offset and width for each field.
void PlayerRecord::Decode(std::span<const std::uint8_t, kEncodedSize> in) {
  inUse = GetByte(in, kInUse);
  // The raw array is filled, length byte and unused tail included, so that Encode can put back the
  // same 36 bytes.
  GetBytes(in, kBbsName, bbsName.raw);
  GetBytes(in, kAlias, alias.raw);
  energy = GetComp(in, kEnergy);
  credits = GetComp(in, kCredits);
  // devices[0] is at 89, devices[1] at 141 and devices[14] at 817.
  for (std::size_t i = 0; i < devices.size(); ++i)
    devices[i].Decode(SubRecord<kSlot>(in, kDevices + kSlot * i));
  probes = GetComp(in, kProbes);
  torpedoes = GetComp(in, kTorpedoes);
  shipFlags = GetShort(in, kShipFlags);
  lastMailRead = GetShort(in, kLastMailRead);
  solDebt = GetComp(in, kSolDebt);
  daysSinceLoss = GetShort(in, kDaysSinceLoss);
  GetBytes(in, kReserved, reserved);
}

// The fields and the reserved area together cover all 953 bytes, so nothing in out keeps its
// former content.
void PlayerRecord::Encode(std::span<std::uint8_t, kEncodedSize> out) const {
  PutByte(out, kInUse, inUse);
  PutBytes(out, kBbsName, bbsName.raw);
  PutBytes(out, kAlias, alias.raw);
  PutComp(out, kEnergy, energy);
  PutComp(out, kCredits, credits);
  for (std::size_t i = 0; i < devices.size(); ++i)
    devices[i].Encode(SubRecordOut<kSlot>(out, kDevices + kSlot * i));
  PutComp(out, kProbes, probes);
  PutComp(out, kTorpedoes, torpedoes);
  PutShort(out, kShipFlags, shipFlags);
  PutShort(out, kLastMailRead, lastMailRead);
  PutComp(out, kSolDebt, solDebt);
  PutShort(out, kDaysSinceLoss, daysSinceLoss);
  PutBytes(out, kReserved, reserved);
}

}  // namespace store
