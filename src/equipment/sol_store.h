#pragma once
// SOL's device store: buying, upgrading, selling and identifying devices, and buying
// probes, photon torpedoes and energy. Lists are catalog numbers shown from 1 in order.
#include <cstdint>
#include <span>

#include "store/comp.h"

struct Game;

namespace equipment {

// Energy sells at the new-port price of the energy commodity.
inline constexpr store::Comp kEnergyPrice = 20;

std::span<const int> ShipStoreList();      // 14 kinds
std::span<const int> ColonyStoreList();    // 10 kinds
std::span<const int> IdentifyStoreList();  // kinds 1..17

// The old device goes back at three quarters of its worth.
store::Comp UpgradePrice(int kind, int fromClass, int toClass);
// Half the device's worth.
store::Comp SalePrice(int kind, int deviceClass);

void ShipConfigurationMenu(Game& g);
void ColonyConfigurationMenu(Game& g);

void ShowStoreList(Game& g, std::span<const int> list);
void BuyDevice(Game& g, std::span<const int> list);
void BuyDeviceForColony(Game& g, std::span<const int> list);

void ShowUpgradeList(Game& g);
void UpgradeDevice(Game& g);
void ShowSellList(Game& g);
void SellDevice(Game& g);

void BuyProbes(Game& g);
void BuyTorpedoes(Game& g);
void BuyEnergy(Game& g);

void IdentifyDevice(Game& g);
void IdentifyShipDevice(Game& g);
void IdentifyStoreDevice(Game& g);
// The kind's section of DEVDESC.TXT in the game directory.
void ShowDeviceDescription(Game& g, int kind);

}  // namespace equipment
