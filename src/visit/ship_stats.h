#pragma once
// Figures derived from the devices in a ship's, colony's or drone's slots.
#include <span>

#include "store/comp.h"
#include "store/records.h"

namespace store {
class Store;
}

namespace visit {

// Function codes of device values.
inline constexpr int kCodeThrust = 1;
inline constexpr int kCodeBlast = 2;
inline constexpr int kCodeSensor = 3;
inline constexpr int kCodeShield = 4;
inline constexpr int kCodeHolds = 5;
inline constexpr int kCodeFirstCargo = 6;  // 6..10: cargo of commodity 1..5
inline constexpr int kCodeLastCargo = 10;
inline constexpr int kCodeTroopCapacity = 11;
inline constexpr int kCodeTroops = 12;
inline constexpr int kCodeEnergyProduction = 13;
inline constexpr int kCodeEnergyStorage = 14;
inline constexpr int kCodePortLink = 15;
inline constexpr int kCodeBeacon = 16;
inline constexpr int kCodeCloak = 17;
inline constexpr int kCodeArmorWhole = 19;
inline constexpr int kCodeArmorLeft = 20;
inline constexpr int kCodeTorpedoCapacity = 21;
inline constexpr int kCodeTorpedoProduction = 22;
inline constexpr int kCodeAntimatter = 23;
inline constexpr int kCodeDoomsday = 24;

inline constexpr int kKindCargoHold = 5;

// 1 for class 0, else the class.
long double ClassFactor(std::int16_t deviceClass);
// Function code of value j (1..6) of a slot's kind.
int FunctionCode(const store::DeviceSlot& slot, int j);
// Whether the slot holds a device that works in `place` (store::kPlaceShip, store::kPlacePlanet,
// store::kPlaceDrone): a kind, not disabled, and the kind fits there.
bool WorksIn(const store::DeviceSlot& slot, int place);
// Sum of the values with `code` over the slots whose device works in `place`.
store::Comp DeviceCapability(std::span<const store::DeviceSlot> slots, int code, int place);
// DeviceCapability over a ship's 15 slots; a nonzero player number re-reads `rec` first.
store::Comp ShipCapability(store::Store& store, int playerNumber, store::PlayerRecord& rec,
                           int code);
// Whether player n has a device with a value of `code` that is not disabled.
bool HasWorkingDevice(store::Store& store, int playerNumber, int code);
// Tons: the hull and every device, working or not, with its cargo and troops.
store::Comp ShipWeight(const store::PlayerRecord& rec);
store::Comp ShipWeight(store::Store& store, int playerNumber, store::PlayerRecord& rec);
// Energy one warp costs: weight over total thrust (disabled engines included), rounded.
store::Comp MoveCost(const store::PlayerRecord& rec);
store::Comp MoveCost(store::Store& store, int playerNumber, store::PlayerRecord& rec);
// Holds minus cargo, over all slots.
store::Comp EmptyHolds(const store::PlayerRecord& rec);
// Units of commodity r (1..5) in the working holds.
store::Comp CargoCarried(const store::PlayerRecord& rec, int r);
// Puts q units of commodity r into the Cargo Holds in slot order; what fits nowhere is
// dropped. UnloadCargo takes them out in slot order.
void LoadCargo(store::PlayerRecord& rec, store::Comp q, int r);
void UnloadCargo(store::PlayerRecord& rec, store::Comp q, int r);

}  // namespace visit
