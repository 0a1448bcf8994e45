// Status and visibility predicates; they read records and change nothing.
#include "visit/status_tests.h"

#include <algorithm>
#include <span>

#include "store/device_catalog.h"
#include "store/random.h"
#include "visit/ship_stats.h"

namespace visit {
namespace {

using store::Comp;
using store::DeviceSlot;

// Visible rolls 1 to 100 and needs more than the cloak, so a cap of 95 leaves the rolls 96 to 100:
// even the heaviest cloak is seen about one time in twenty.
constexpr int kMaxCloak = 95;

// Returns false at the first defence found. Energy and torpedoes are the owner's totals, not per
// slot, and devices that are disabled or do not fit the place are passed over by WorksIn.
bool Defenseless(std::span<const DeviceSlot> slots, Comp energy, Comp torpedoes, int place) {
  for (const DeviceSlot& slot : slots) {
    if (!visit::WorksIn(slot, place)) continue;
    for (int j = 1; j <= 6; ++j) {
      const int code = visit::FunctionCode(slot, j);
      const Comp value = slot.values[static_cast<std::size_t>(j - 1)];
      // The device's own value is not looked at here: a phaser or shield of any strength counts as
      // soon as there is energy. Armor is the opposite case, as it needs no energy but must have
      // strength left.
      if ((code == visit::kCodeBlast || code == visit::kCodeShield) && energy > 0) return false;
      if (code == visit::kCodeArmorLeft && value > 0) return false;
      if (code == visit::kCodeTorpedoCapacity && torpedoes != 0) return false;
    }
  }
  return true;
}

// Sum of every value with `code`, whatever the slot's state or place.
long double SumOfCode(std::span<const DeviceSlot> slots, int code) {
  // Adding in floating point keeps several huge values from overflowing an integer; Cloak limits
  // the result before turning it into an int.
  long double sum = 0;
  for (const DeviceSlot& slot : slots)
    for (int j = 1; j <= 6; ++j)
      if (visit::FunctionCode(slot, j) == code)
        sum += static_cast<long double>(slot.values[static_cast<std::size_t>(j - 1)]);
  return sum;
}

// A sum of 90 + 6 = 96 gives 95, and a negative sum gives 0. Disabled cloaks count too, because
// SumOfCode does not ask WorksIn.
int Cloak(std::span<const DeviceSlot> slots) {
  const long double sum = SumOfCode(slots, visit::kCodeCloak);
  return sum >= 96 ? kMaxCloak : static_cast<int>(std::max<long double>(sum, 0));
}

// Takes the strongest single value, not the sum, so two weak sensors do not add up to a strong
// one. Disabled sensors count as well.
Comp SensorStrength(const store::PlayerRecord& viewer) {
  Comp best = 0;
  for (const DeviceSlot& slot : viewer.devices)
    for (int j = 1; j <= 6; ++j)
      if (visit::FunctionCode(slot, j) == visit::kCodeSensor)
        best = std::max(best, slot.values[static_cast<std::size_t>(j - 1)]);
  return best;
}

bool Visible(int owner, int cloak, int who, const store::PlayerRecord& whoRec, bool ownSector,
             store::Random& random) {
  // The owner leaves before the draw, so looking at one's own property does not advance the random
  // sequence.
  if (owner == who) return true;
  const Comp sensor = SensorStrength(whoRec);
  if (sensor > 2) cloak = 0;
  // From another sector a sensor value of 2 is enough to cancel the cloak; in the viewer's own
  // sector it takes 3. The roll is made even when the cloak is 0, and then it always succeeds.
  if (!ownSector && sensor > 1) cloak = 0;
  const int d = random.Below(100) + 1;
  return d > cloak;
}

}  // namespace

// Only the kind is tested, so a ship whose devices are all disabled is not crippled.
bool IsCrippled(const store::PlayerRecord& player) {
  return std::all_of(player.devices.begin(), player.devices.end(),
                     [](const DeviceSlot& slot) { return slot.kind == 0; });
}

bool IsDefenseless(const store::PlayerRecord& player) {
  return Defenseless(player.devices, player.energy, player.torpedoes, store::kPlaceShip);
}

bool IsColonyDefenseless(const store::ColonyRecord& colony) {
  // stock[3] is the colony's energy and stands in for the energy field that ships and drones have.
  return Defenseless(colony.devices, colony.stock[3], colony.torpedoes, store::kPlacePlanet);
}

bool IsDroneDefenseless(const store::DroneRecord& drone) {
  return Defenseless(drone.devices, drone.energy, drone.torpedoes, store::kPlaceDrone);
}

int ColonyCloak(const store::ColonyRecord& colony) { return Cloak(colony.devices); }

int DroneCloak(const store::DroneRecord& drone) { return Cloak(drone.devices); }

bool ColonyVisible(const store::ColonyRecord& colony, int who, const store::PlayerRecord& whoRec,
                   bool ownSector, store::Random& random) {
  return Visible(colony.owner, ColonyCloak(colony), who, whoRec, ownSector, random);
}

bool DroneVisible(const store::DroneRecord& drone, int who, const store::PlayerRecord& whoRec,
                  bool ownSector, store::Random& random) {
  return Visible(drone.owner, DroneCloak(drone), who, whoRec, ownSector, random);
}

}  // namespace visit
