#pragma once
// Steps every attack shares: the target's return fire and the end of an attacker left
// defenceless by it.
#include <span>
#include <string>
#include <string_view>

#include "combat/combat_exchange.h"
#include "store/comp.h"
#include "store/records.h"

struct Game;

namespace combat {

// The alias as the texts show it.
std::string AliasOf(const store::PlayerRecord& rec);

// What the target's working devices in `place` and its `energy` and `torpedoes` can
// fire back, taken from them. Runs inside the target's record transaction.
Volley TakeReturnFire(std::span<const store::DeviceSlot> slots, int place, store::Comp& energy,
                      store::Comp& torpedoes);
// Fires `volley` at the current player's ship as it is now, under `heading`. False when
// the volley is empty.
bool ReturnFire(Game& g, const Volley& volley, std::string_view heading);

// Reloads the current player. A ship left defenceless while the target still has defences
// is destroyed and the player leaves the game: true. Otherwise false, with the record
// loaded for the caller's next test.
bool DestroyedInRetaliation(Game& g, bool targetDefenseless);

// The target left, was destroyed or changed hands while the attacker chose his weapons:
// says so, and his phasers and torpedoes go back aboard (antimatter pods are spent).
void TargetGone(Game& g, const Volley& volley);

inline bool HasShip(const store::PlayerRecord& rec) { return (rec.shipFlags & 1) != 0; }

}  // namespace combat
