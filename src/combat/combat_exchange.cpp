// What a volley does to the defender, and the report of it.
#include "combat/combat_exchange.h"

#include <algorithm>
#include <string>

#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/device_catalog.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"
#include "visit/ship_stats.h"

namespace combat {
namespace {

using visit::FormatNumber;
using store::Comp;
using store::DeviceSlot;

// Sums run in long double, which holds every comp exactly, so broken records saturate
// instead of overflowing.
Comp TotalUnits(const Volley& volley) {
  // Phasers and antimatter are already in units, while a torpedo counts 25: 50 phaser units and 4
  // torpedoes make 150.
  return store::RoundComp(static_cast<long double>(volley.torpedoes) * kTorpedoUnits +
                          static_cast<long double>(volley.phasers) +
                          static_cast<long double>(volley.antimatter));
}

// Takes the same number of classes from each occupied slot and records every change in slot order
// for the report. Classes are handled as unsigned 16-bit numbers, so a stored -2 means 65534;
// losing 3 gives 65531, stored as -5.
void LoseClasses(std::span<DeviceSlot> slots, Comp classLoss, VolleyOutcome& outcome) {
  for (DeviceSlot& slot : slots) {
    if (slot.kind == 0) continue;
    const auto oldClass = static_cast<std::uint16_t>(slot.deviceClass);
    // Capped at the old class before narrowing, so a huge loss cannot wrap and the subtraction
    // cannot go below 0.
    const auto loss = static_cast<std::uint16_t>(std::min<Comp>(classLoss, oldClass));
    const auto newClass = static_cast<std::uint16_t>(oldClass - loss);
    // Recorded before the slot is cleared, because the report needs the kind to name a destroyed
    // device. A class 0 device goes from 0 to 0 and so counts as destroyed.
    outcome.changes.push_back({slot.kind, oldClass, newClass});
    if (newClass != 0)
      slot.deviceClass = static_cast<std::int16_t>(newClass);
    else
      slot.kind = 0;  // the rest of the slot stays as it was
  }
}

std::string Units(Comp first, const char* verb, Comp penetrating) {
  return FormatNumber(first) + verb + FormatNumber(penetrating) + " units penetrate.";
}

}  // namespace

Comp ArmorAbsorb(std::span<DeviceSlot> slots, Comp& penetrating) {
  Comp absorbed = 0;
  for (DeviceSlot& slot : slots) {
    // Neither the place nor the disabled mark is looked at here, unlike the shield capability,
    // which depends on where the device is fitted.
    if (visit::FunctionCode(slot, 1) != visit::kCodeArmorWhole) continue;
    Comp& left = slot.values[1];
    // A broken record's negative strength must not add units.
    const Comp a = std::max<Comp>(0, std::min(left, penetrating));
    absorbed += a;
    penetrating -= a;
    // Only the remaining strength drops. The slot keeps its kind, so emptied armor stays
    // installed: 150 units against armor of 100 and 250 leave 0 and 200.
    left -= a;
  }
  return absorbed;
}

// The order matters: shields and armor must do their work before class loss empties slots. With
// 420 units, a 250 shield and 100 armor, 70 penetrate and no class is lost.
VolleyOutcome ApplyVolley(std::span<DeviceSlot> slots, Comp& pool, int place,
                          const Volley& volley) {
  VolleyOutcome outcome;
  const Comp total = TotalUnits(volley);
  // An empty or overdrawn energy pool powers no shield at all.
  const Comp shield = std::max<Comp>(
      0, std::min(visit::DeviceCapability(slots, visit::kCodeShield, place), pool));
  // Limited to the volley, so the pool pays for units actually stopped and not for the shield's
  // full strength.
  outcome.deflected = std::min(shield, total);
  outcome.throughShields = total - outcome.deflected;
  outcome.penetrating = outcome.throughShields;
  pool -= outcome.deflected;
  outcome.absorbed = ArmorAbsorb(slots, outcome.penetrating);
  // The threshold also protects class 0 devices: a call with a loss of 0 would record them as
  // destroyed and empty their slots.
  if (outcome.penetrating >= kUnitsPerClass)
    LoseClasses(slots, store::FloorDiv(static_cast<long double>(outcome.penetrating),
                                       static_cast<long double>(kUnitsPerClass)),
                outcome);
  return outcome;
}

void ReportVolley(doorkit::Door& door, const VolleyOutcome& outcome, bool currentAttacks) {
  door.SetColor(visit::kRefusalColor);
  door.WriteLine((currentAttacks ? "Enemy shields deflect " : "Your shields deflect ") +
                 Units(outcome.deflected, " units. ", outcome.throughShields));
  if (outcome.absorbed != 0)
    door.WriteLine((currentAttacks ? "Enemy armor absorbs " : "Your armor absorbs ") +
                   Units(outcome.absorbed, " units. ", outcome.penetrating));
  // Tests what is left after armor too, so a volley that armor soaked up completely is also
  // reported as deflected.
  if (outcome.penetrating == 0) {
    door.WriteLine(currentAttacks ? "Your attack is completely deflected!"
                                  : "The enemy's attack is completely deflected!");
  } else if (outcome.penetrating < kUnitsPerClass) {
    door.WriteLine("Insufficient energy to do any damage.");
  }
  const std::string whose = currentAttacks ? "The enemy's " : "Your ";
  for (const ClassChange& change : outcome.changes) {
    const std::string name(store::Kind(change.kind).name);
    if (change.newClass != 0)
      door.WriteLine(whose + name + " is reduced from class " + doorkit::WordToText(change.oldClass) +
                     " to class " + doorkit::WordToText(change.newClass) + ".");
    else
      door.WriteLine(whose + name + " is destroyed!");
  }
  door.SetColor(door.DefaultColor());
}

void ResolveVolley(visit::Game& g, std::span<DeviceSlot> slots, Comp& pool, int attacker, int defender,
                   int place, const Volley& volley) {
  const int current = g.store.currentPlayer;
  // Whoever of the two is at this node decides the wording.
  const bool currentAttacks = attacker == current || defender != current;
  // The outcome is used for the report and then dropped. The changes themselves remain in slots
  // and pool, which the caller passed by reference.
  ReportVolley(g.door, ApplyVolley(slots, pool, place, volley), currentAttacks);
}

}  // namespace combat
