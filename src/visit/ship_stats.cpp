// Capabilities, weight, move cost and cargo bookkeeping. Sums run in long double, which
// holds every comp exactly, so broken records saturate instead of overflowing.
#include "visit/ship_stats.h"

#include <algorithm>

#include "store/device_catalog.h"
#include "store/store.h"

namespace visit {
namespace {

using store::Comp;
using store::DeviceSlot;

// Tons per class that a value of each function code adds; codes not listed weigh nothing.
long double WeightPerClass(int code) {
  switch (code) {
    case kCodeThrust: return 375;
    case kCodeBlast: return 75;
    case kCodeSensor: return 25;
    case kCodeShield: return 25;
    case kCodeHolds: return 30;
    case kCodeTroopCapacity: return 15;
    case kCodeEnergyProduction: return 119;
    default: return 0;
  }
}

bool IsCargoCode(int code) { return code >= kCodeFirstCargo && code <= kCodeLastCargo; }

// An unknown place gives no bits, so WorksIn is false there for every device.
std::uint8_t FitsBit(int place) {
  switch (place) {
    case store::kPlaceShip: return store::kFitsShip;
    case store::kPlacePlanet: return store::kFitsPlanet;
    case store::kPlaceDrone: return store::kFitsDrone;
    default: return 0;
  }
}

// Values are numbered from 1 like the function codes, so value j belongs to FunctionCode j.
long double Value(const DeviceSlot& slot, int j) {
  return static_cast<long double>(slot.values[static_cast<std::size_t>(j - 1)]);
}

// Value j of a Cargo Hold holds commodity j - 1 (values 2..6).
Comp& CargoValue(DeviceSlot& slot, int r) { return slot.values[static_cast<std::size_t>(r)]; }

bool ValidCommodity(int r) { return r >= 1 && r <= store::kCommodityCount; }

}  // namespace

// Class 0 counts as 1, so a device without a class still has weight.
long double ClassFactor(std::int16_t deviceClass) {
  return deviceClass == 0 ? 1.0L : static_cast<long double>(deviceClass);
}

int FunctionCode(const DeviceSlot& slot, int j) {
  return store::Kind(slot.kind).functionCodes[static_cast<std::size_t>(j - 1)];
}

bool WorksIn(const DeviceSlot& slot, int place) {
  // A device counts only if the slot is filled, it is not disabled and its kind fits the place.
  return slot.kind != 0 && slot.disabled == 0 && (store::Kind(slot.kind).fitsIn & FitsBit(place)) != 0;
}

// Adds up the values whose function code matches, over all working devices; one device can
// contribute through several of its six functions.
Comp DeviceCapability(std::span<const DeviceSlot> slots, int code, int place) {
  long double sum = 0;
  for (const DeviceSlot& slot : slots) {
    if (!WorksIn(slot, place)) continue;
    for (int j = 1; j <= 6; ++j)
      if (FunctionCode(slot, j) == code) sum += Value(slot, j);
  }
  return store::RoundComp(sum);
}

// With a player number, `rec` is overwritten from the store, so unsaved changes in it are lost;
// with 0 it is used as passed. The ShipWeight and MoveCost overloads follow the same rule.
Comp ShipCapability(store::Store& store, int playerNumber, store::PlayerRecord& rec, int code) {
  if (playerNumber != 0) store.ReadPlayer(playerNumber, rec);
  return DeviceCapability(rec.devices, code, store::kPlaceShip);
}

// Reads the record afresh and stops at the first match. The value behind the function does not
// matter here, unlike in DeviceCapability.
bool HasWorkingDevice(store::Store& store, int playerNumber, int code) {
  store::PlayerRecord rec;
  store.ReadPlayer(playerNumber, rec);
  for (const DeviceSlot& slot : rec.devices) {
    if (slot.kind == 0 || slot.disabled != 0) continue;
    for (int j = 1; j <= 6; ++j)
      if (FunctionCode(slot, j) == code) return true;
  }
  return false;
}

// Starts from 650 tons for the bare ship. Cargo and troops weigh their value, other functions
// their class times the table's tons, whatever their value. A class 2 device with one thrust
// function adds 750, and 100 units of cargo another 100, giving 1500. Disabled devices weigh as
// much as working ones.
Comp ShipWeight(const store::PlayerRecord& rec) {
  long double tons = 650;
  for (const DeviceSlot& slot : rec.devices) {
    if (slot.kind == 0) continue;
    for (int j = 1; j <= 6; ++j) {
      const int code = FunctionCode(slot, j);
      if (IsCargoCode(code) || code == kCodeTroops)
        tons += Value(slot, j);
      else
        tons += ClassFactor(slot.deviceClass) * WeightPerClass(code);
    }
  }
  return store::RoundComp(tons);
}

Comp ShipWeight(store::Store& store, int playerNumber, store::PlayerRecord& rec) {
  if (playerNumber != 0) store.ReadPlayer(playerNumber, rec);
  return ShipWeight(rec);
}

Comp MoveCost(const store::PlayerRecord& rec) {
  long double thrust = 0;
  for (const DeviceSlot& slot : rec.devices) {
    if (slot.kind == 0) continue;
    for (int j = 1; j <= 6; ++j)
      if (FunctionCode(slot, j) == kCodeThrust) thrust += Value(slot, j);
  }
  // Avoids dividing by zero; a result of 0 therefore also stands for a ship without thrust.
  if (thrust == 0) return 0;
  // A weight of 1400 with thrust 400 gives 3.5, which rounds to 4.
  return store::RoundComp(static_cast<long double>(ShipWeight(rec)) / thrust);
}

Comp MoveCost(store::Store& store, int playerNumber, store::PlayerRecord& rec) {
  if (playerNumber != 0) store.ReadPlayer(playerNumber, rec);
  return MoveCost(rec);
}

// Hold space minus cargo over the whole ship: holds of 50 carrying 10 and 15 leave 25. The result
// is negative when a record carries more than it can hold.
Comp EmptyHolds(const store::PlayerRecord& rec) {
  long double free = 0;
  for (const DeviceSlot& slot : rec.devices) {
    if (slot.kind == 0) continue;
    for (int j = 1; j <= 6; ++j) {
      const int code = FunctionCode(slot, j);
      if (code == kCodeHolds) free += Value(slot, j);
      if (IsCargoCode(code)) free -= Value(slot, j);
    }
  }
  return store::RoundComp(free);
}

Comp CargoCarried(const store::PlayerRecord& rec, int r) {
  // Commodity r has the function code r places after the one for holds.
  return DeviceCapability(rec.devices, kCodeHolds + r, store::kPlaceShip);
}

// Fills the Cargo Holds in slot order. With 35 units and 20 free in the first hold, 20 go there
// and 15 to the next. What is left after the last hold is not reported.
void LoadCargo(store::PlayerRecord& rec, Comp q, int r) {
  if (!ValidCommodity(r) || q <= 0) return;
  for (DeviceSlot& slot : rec.devices) {
    if (slot.kind != kKindCargoHold || q <= 0) continue;
    long double free = Value(slot, 1);
    // Value 1 is the hold's size and values 2 to 6 its five cargoes, which share that space.
    for (int j = 2; j <= 6; ++j) free -= Value(slot, j);
    if (free <= 0) continue;
    const Comp put = std::min(store::RoundComp(free), q);
    // Added in long double and rounded back, so a huge value in a broken record stops at the end
    // of the range.
    CargoValue(slot, r) = store::RoundComp(static_cast<long double>(CargoValue(slot, r)) + put);
    q -= put;
  }
}

// Takes from the holds in slot order until q is met; a shortfall is not reported.
void UnloadCargo(store::PlayerRecord& rec, Comp q, int r) {
  if (!ValidCommodity(r) || q <= 0) return;
  for (DeviceSlot& slot : rec.devices) {
    if (slot.kind != kKindCargoHold || q <= 0) continue;
    const Comp take = std::min(CargoValue(slot, r), q);
    // Without this test a negative amount in a broken record would make q grow.
    if (take <= 0) continue;
    CargoValue(slot, r) -= take;
    q -= take;
  }
}

}  // namespace visit
