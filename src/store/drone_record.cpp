// DroneRecord, 309 bytes, DRONE.VTL record n = the drone in sector n:
//
//   offset  width           field
//   0       2 bytes         reserved
//   2       short           owner
//   4       comp            torpedoes
//   12      comp            energy
//   20      5 x DeviceSlot  devices (slot i at 20+52(i-1))
//   280     byte            program (1..5)
//   281     comp            tollFee
//   289     20 bytes        reserved
#include "store/coding.h"
#include "store/records.h"

namespace store {
namespace {
constexpr std::size_t kSlot = DeviceSlot::kEncodedSize;
constexpr std::size_t kReserved0 = 0;
constexpr std::size_t kOwner = kReserved0 + 2;
constexpr std::size_t kTorpedoes = kOwner + 2;
constexpr std::size_t kEnergy = kTorpedoes + 8;
constexpr std::size_t kDevices = kEnergy + 8;
constexpr std::size_t kProgram = kDevices + kColonySlots * kSlot;
constexpr std::size_t kTollFee = kProgram + 1;
constexpr std::size_t kReserved1 = kTollFee + 8;
static_assert(kDevices == 20 && kProgram == 280 && kReserved1 == 289);
static_assert(kReserved1 + 20 == DroneRecord::kEncodedSize);
}  // namespace

void DroneRecord::Decode(std::span<const std::uint8_t, kEncodedSize> in) {
  GetBytes(in, kReserved0, reserved0);
  owner = GetShort(in, kOwner);
  torpedoes = GetComp(in, kTorpedoes);
  energy = GetComp(in, kEnergy);
  for (std::size_t i = 0; i < devices.size(); ++i)
    devices[i].Decode(SubRecord<kSlot>(in, kDevices + kSlot * i));
  program = GetByte(in, kProgram);
  tollFee = GetComp(in, kTollFee);
  GetBytes(in, kReserved1, reserved1);
}

void DroneRecord::Encode(std::span<std::uint8_t, kEncodedSize> out) const {
  PutBytes(out, kReserved0, reserved0);
  PutShort(out, kOwner, owner);
  PutComp(out, kTorpedoes, torpedoes);
  PutComp(out, kEnergy, energy);
  for (std::size_t i = 0; i < devices.size(); ++i)
    devices[i].Encode(SubRecordOut<kSlot>(out, kDevices + kSlot * i));
  PutByte(out, kProgram, program);
  PutComp(out, kTollFee, tollFee);
  PutBytes(out, kReserved1, reserved1);
}

}  // namespace store
