#pragma once
// The owner's menu on a colony or owned port. Each dialogue below works on the colony
// of `sector` as it is when the owner answers, so nothing waits to be written back.
#include "store/records.h"

struct Game;

namespace planets {

void PlanetCommandMenu(Game& g, int sector);

void ShowColonyView(Game& g, const store::ColonyRecord& colony);
// r is the commodity, 1..5.
void TakeGoods(Game& g, int sector, int r);
void TransferMoney(Game& g, int sector);
void TransferTorpedoes(Game& g, int sector);
void TransferCargo(Game& g, int sector);
void BuildFactories(Game& g, int sector);
void DropDevices(Game& g, int sector);
void GetDevices(Game& g, int sector);
void PlanetaryOptions(Game& g, int sector);

}  // namespace planets
