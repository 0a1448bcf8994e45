// The target's return fire, and the loss of a ship that cannot defend itself any more.
#include "combat/return_fire.h"

#include <algorithm>

#include "combat/combat_exchange.h"
#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/device_catalog.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/numbers.h"
#include "visit/ship_loss.h"
#include "visit/ship_stats.h"
#include "visit/status_tests.h"

namespace combat {

// Carries out the target's side of an attack and decides whether the attacker's ship survives.
// Fire spends the volley, damages the target and sets aside its return fire; Answer then turns
// that fire on the attacker's record. Fired and Show speak to the caller from the results kept in
// the Exchange, and DestroyedInRetaliation comes last, once the damage is stored.
constexpr std::uint8_t kRetaliationColor = 7;

std::string AliasOf(const store::PlayerRecord& rec) { return doorkit::ProperName(rec.alias.str()); }

// Fires as much as the devices can and the stocks hold, and takes it out of both. The floor of 0
// keeps a negative stock from being raised by a negative shot.
Volley TakeReturnFire(std::span<const store::DeviceSlot> slots, int place, store::Comp& energy,
                      store::Comp& torpedoes) {
  Volley volley;
  volley.phasers = std::max<store::Comp>(
      0, std::min(visit::DeviceCapability(slots, visit::kCodeBlast, place), energy));
  volley.torpedoes = std::max<store::Comp>(
      0, std::min(visit::DeviceCapability(slots, visit::kCodeTorpedoCapacity, place), torpedoes));
  energy -= volley.phasers;
  torpedoes -= volley.torpedoes;
  return volley;
}

bool Exchange::Fire(visit::Game& g, Volley& volley, std::span<store::DeviceSlot> slots,
                    store::Comp& pool, store::Comp& torpedoes, int place) {
  // Comes first, so a refusal leaves the target untouched.
  refusal = SpendVolley(g, volley);
  if (refusal != nullptr) return false;
  outcome = ApplyVolley(slots, pool, place, volley);
  // Uses the slots and pool as the volley left them: destroyed devices do not fire, and energy
  // spent on shields is gone.
  back = TakeReturnFire(slots, place, pool, torpedoes);
  hit = true;
  return true;
}

void Exchange::Answer(visit::Game& g) {
  if (back.Empty()) return;
  // Works on the record after the volley was spent, so energy already fired cannot power the
  // shields.
  g.store.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
    backOutcome = ApplyVolley(player.devices, player.energy, store::kPlaceShip, back);
  });
}

bool Exchange::Fired(visit::Game& g) const {
  if (refusal != nullptr) {
    // An empty refusal means the ship itself is gone, and nothing is said about it.
    if (*refusal != '\0') visit::Refuse(g.door, refusal);
    return false;
  }
  // The target left, was destroyed or changed hands while the attacker chose: nothing
  // was spent.
  if (!hit) visit::Refuse(g.door, "Your target is no longer there!");
  return hit;
}

void Exchange::Show(visit::Game& g, std::string_view heading) const {
  doorkit::Door& door = g.door;
  ReportVolley(door, outcome, true);
  if (back.Empty()) return;
  door.WriteLine("");
  door.SetColor(kRetaliationColor);
  door.WriteLine(std::string(heading));
  door.SetColor(door.DefaultColor());
  door.WriteLine("");
  ReportVolley(door, backOutcome, false);
}

bool DestroyedInRetaliation(visit::Game& g, bool targetDefenseless) {
  store::Store& store = g.store;
  // Reloaded because the return fire changed the stored ship. A ship that is already gone is not
  // destroyed a second time.
  store.LoadCurrentPlayer();
  if (targetDefenseless || !HasShip(store.player) || !visit::IsDefenseless(store.player))
    return false;
  visit::Refuse(g.door, "Your ship is defenseless! The enemy destroys your ship in retaliation!");
  visit::ShipDestroyed(g, store.currentPlayer);
  g.quitRequested = true;
  return true;
}

}  // namespace combat
