#pragma once
// Steps every attack shares: the target's return fire and the end of an attacker left
// defenceless by it.
#include <span>
#include <string>
#include <string_view>

#include "store/comp.h"
#include "store/records.h"

struct Game;

namespace combat {

// The alias as the texts show it.
std::string AliasOf(const store::PlayerRecord& rec);

// The target fires what its working devices in `place` and its `energy` and `torpedoes`
// allow, taking it from them, at the current player under `heading`. Saves the current
// player; the caller writes the target back. False when it had nothing to fire.
bool ReturnFire(Game& g, std::span<const store::DeviceSlot> slots, int place, store::Comp& energy,
                store::Comp& torpedoes, int attacker, std::string_view heading);

// Reloads the current player. A ship left defenceless while the target still has defences
// is destroyed and the player leaves the game: true. Otherwise false, with the record
// loaded for the caller's next test.
bool DestroyedInRetaliation(Game& g, bool targetDefenseless);

}  // namespace combat
