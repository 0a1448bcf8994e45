#pragma once
// One volley of fire: the attacker's choice of weapons and what the volley does to the
// defender's shields, armor and device classes.
#include <cstdint>
#include <span>
#include <vector>

#include "store/comp.h"
#include "store/records.h"

namespace visit {
struct Game;
}
namespace doorkit {
class Door;
}

namespace combat {

// Units one photon torpedo carries.
inline constexpr store::Comp kTorpedoUnits = 25;
// Every full hundred penetrating units cost each of the defender's devices one class.
inline constexpr store::Comp kUnitsPerClass = 100;

// An antimatter pod the attacker accepted: device slot, function number and device kind.
struct PodChoice {
  std::size_t slot = 0;
  int function = 0;
  std::uint8_t kind = 0;
};

struct Volley {
  store::Comp phasers = 0;
  store::Comp torpedoes = 0;
  store::Comp antimatter = 0;
  // Chosen, not yet launched: SpendVolley turns them into `antimatter`.
  std::vector<PodChoice> pods;
  bool Empty() const { return phasers == 0 && torpedoes == 0 && antimatter == 0 && pods.empty(); }
};

// A device that lost classes; newClass 0: destroyed.
struct ClassChange {
  std::uint8_t kind = 0;
  std::uint16_t oldClass = 0;
  std::uint16_t newClass = 0;
};

struct VolleyOutcome {
  store::Comp deflected = 0;
  store::Comp throughShields = 0;
  store::Comp absorbed = 0;
  store::Comp penetrating = 0;  // after shields and armor
  std::vector<ClassChange> changes;  // in slot order
};

// The dialogue in which the current player picks phasers, torpedoes and antimatter pods.
// Spends nothing: a caller who hangs up at a question keeps every weapon. All zero when
// nothing is to be fired.
Volley SelectWeapons(visit::Game& g);

// Spends the chosen phasers and torpedoes from the current player's ship as it is now,
// and launches the chosen pods still aboard (their units go into `antimatter`), as a
// record transaction (inside the unit that fires the volley). The refusal when the ship
// no longer has what was chosen, "" when it is gone, null when the volley is spent.
const char* SpendVolley(visit::Game& g, Volley& volley);

// Wears the armor down in slot order; returns the units absorbed, `penetrating` keeps
// the rest.
store::Comp ArmorAbsorb(std::span<store::DeviceSlot> slots, store::Comp& penetrating);

// The volley against `slots` in `place`, without a word: shields paid from `pool`, then
// armor, then the class loss.
VolleyOutcome ApplyVolley(std::span<store::DeviceSlot> slots, store::Comp& pool, int place,
                          const Volley& volley);

// The report of a volley; currentAttacks: the current player fired it, so the defender
// is "the enemy", otherwise the devices are "Your" own.
void ReportVolley(doorkit::Door& door, const VolleyOutcome& outcome, bool currentAttacks);

// ApplyVolley and its report. One of attacker and defender (player numbers, owners for
// a planet or drone) is the current player. The caller writes the records back.
void ResolveVolley(visit::Game& g, std::span<store::DeviceSlot> slots, store::Comp& pool,
                   int attacker, int defender, int place, const Volley& volley);

}  // namespace combat
