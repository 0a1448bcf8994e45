#pragma once
// The owner's menu on a colony or owned port. The dialogues below change the menu's
// working copy of the colony in place; the menu writes it back when the owner leaves.
#include "store/records.h"

struct Game;

namespace planets {

void PlanetCommandMenu(Game& g, int sector);

void ShowColonyView(Game& g, const store::ColonyRecord& colony);
// r is the commodity, 1..5.
void TakeGoods(Game& g, store::ColonyRecord& colony, int r);
void TransferMoney(Game& g, store::ColonyRecord& colony);
void TransferTorpedoes(Game& g, store::ColonyRecord& colony);
void TransferCargo(Game& g, store::ColonyRecord& colony);
void BuildFactories(Game& g, store::ColonyRecord& colony);
void DropDevices(Game& g, store::ColonyRecord& colony);
void GetDevices(Game& g, store::ColonyRecord& colony);
void PlanetaryOptions(Game& g, store::ColonyRecord& colony);

}  // namespace planets
