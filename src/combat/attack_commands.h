#pragma once
// Attacks on other players, planets and drones: one volley by the current player and at
// most one volley of return fire; a target left without defences can then be raided.
namespace visit {
struct Game;
}

namespace combat {

// The main loop's "A": attack another ship in the current sector.
void AttackCommand(visit::Game& g);
void AttackPlayer(visit::Game& g);
// Offers the raid of player n's ship if it is defenceless; true if it was, whatever the
// answer.
bool DefenselessShipDialog(visit::Game& g, int n);
// Landing on a planet or port of the sector that somebody else owns. The caller re-reads
// the colony afterwards and lands only if the current player now owns it.
void ForceLanding(visit::Game& g, int sector);
// Offers the conquest of the sector's planet or port if it is defenceless; true if it was.
bool DefenselessPlanetDialog(visit::Game& g, int sector);
// Attack on the sector's drone; it is gone afterwards exactly when the sector's drone flag
// is cleared.
void AttackDrone(visit::Game& g, int sector);

}  // namespace combat
