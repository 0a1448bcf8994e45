#pragma once
// SOL's device store: buying, upgrading, selling and identifying devices, and buying
// probes, photon torpedoes and energy. Lists are catalog numbers shown from 1 in order.
#include <cstdint>
#include <span>

#include "store/comp.h"

namespace visit {
struct Game;
}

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

void ShipConfigurationMenu(visit::Game& g);
void ColonyConfigurationMenu(visit::Game& g);

void ShowStoreList(visit::Game& g, std::span<const int> list);
void BuyDevice(visit::Game& g, std::span<const int> list);
void BuyDeviceForColony(visit::Game& g, std::span<const int> list);

void ShowUpgradeList(visit::Game& g);
void UpgradeDevice(visit::Game& g);
void ShowSellList(visit::Game& g);
void SellDevice(visit::Game& g);

void BuyProbes(visit::Game& g);
void BuyTorpedoes(visit::Game& g);
void BuyEnergy(visit::Game& g);

void IdentifyDevice(visit::Game& g);
void IdentifyShipDevice(visit::Game& g);
void IdentifyStoreDevice(visit::Game& g);
// The kind's section of DEVDESC.TXT in the game directory.
void ShowDeviceDescription(visit::Game& g, int kind);

}  // namespace equipment
