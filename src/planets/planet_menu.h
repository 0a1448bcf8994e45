#pragma once
// The owner's menu on a colony or owned port. Each dialogue below works on the colony
// of `sector` as it is when the owner answers, so nothing waits to be written back.
#include "store/records.h"

namespace visit {
struct Game;
}

namespace planets {

void PlanetCommandMenu(visit::Game& g, int sector);

void ShowColonyView(visit::Game& g, const store::ColonyRecord& colony);
// r is the commodity, 1..5.
void TakeGoods(visit::Game& g, int sector, int r);
void TransferMoney(visit::Game& g, int sector);
void TransferTorpedoes(visit::Game& g, int sector);
void TransferCargo(visit::Game& g, int sector);
void BuildFactories(visit::Game& g, int sector);
void DropDevices(visit::Game& g, int sector);
void GetDevices(visit::Game& g, int sector);
void PlanetaryOptions(visit::Game& g, int sector);

}  // namespace planets
