#pragma once
// How a ship, colony or drone looks to others: wrecked, defenceless, cloaked, seen.
#include "store/records.h"

namespace store {
class Random;
}

namespace visit {

// No device in any of the fifteen slots.
bool IsCrippled(const store::PlayerRecord& player);
// No working phaser or shield with energy behind it, no remaining armor, no torpedo
// tube with torpedoes.
bool IsDefenseless(const store::PlayerRecord& player);
bool IsColonyDefenseless(const store::ColonyRecord& colony);
bool IsDroneDefenseless(const store::DroneRecord& drone);
// Summed cloak values, 0..95.
int ColonyCloak(const store::ColonyRecord& colony);
int DroneCloak(const store::DroneRecord& drone);
// Whether player `who` (record `whoRec`) sees it; ownSector: it is in the viewer's sector.
// Draws one random number unless the viewer owns it.
bool ColonyVisible(const store::ColonyRecord& colony, int who, const store::PlayerRecord& whoRec,
                   bool ownSector, store::Random& random);
bool DroneVisible(const store::DroneRecord& drone, int who, const store::PlayerRecord& whoRec,
                  bool ownSector, store::Random& random);

}  // namespace visit
