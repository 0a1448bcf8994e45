// The target's return fire, and the loss of a ship that cannot defend itself any more.
#include "combat/return_fire.h"

#include <algorithm>

#include "combat/combat_exchange.h"
#include "combat/ship_loss.h"
#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/device_catalog.h"
#include "equipment/numbers.h"
#include "equipment/sol_dialogue.h"
#include "equipment/ship_stats.h"
#include "equipment/status_tests.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace combat {

// Lets a target shoot back at the current player and settles what follows. TakeReturnFire draws a
// volley from the target's stores, ReturnFire applies it to the player's ship, and
// DestroyedInRetaliation then decides whether that ship is lost. TargetGone serves the case where
// the target has vanished, and returns what the player spent on energy and torpedoes.
constexpr std::uint8_t kRetaliationColor = 7;

std::string AliasOf(const store::PlayerRecord& rec) { return doorkit::ProperName(rec.alias.str()); }

// Each amount is the smaller of capability and stock, but at least 0, so an overdrawn stock fires
// nothing and is left unchanged. A capability of 250 with 90 energy fires 90.
Volley TakeReturnFire(std::span<const store::DeviceSlot> slots, int place, store::Comp& energy,
                      store::Comp& torpedoes) {
  Volley volley;
  volley.phasers = std::max<store::Comp>(
      0, std::min(equipment::DeviceCapability(slots, equipment::kCodeBlast, place), energy));
  volley.torpedoes = std::max<store::Comp>(
      0, std::min(equipment::DeviceCapability(slots, equipment::kCodeTorpedoCapacity, place), torpedoes));
  energy -= volley.phasers;
  torpedoes -= volley.torpedoes;
  return volley;
}

bool ReturnFire(Game& g, const Volley& volley, std::string_view heading) {
  if (volley.Empty()) return false;
  doorkit::Door& door = g.door;
  door.WriteLine("");
  door.SetColor(kRetaliationColor);
  door.WriteLine(heading);
  door.SetColor(door.config.defaultColor);
  door.WriteLine("");
  store::Store& store = g.store;
  VolleyOutcome outcome;
  // The hit is worked out on the record passed in by the update, and the outcome is carried out of
  // it so that the report is written afterwards.
  store.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
    outcome = ApplyVolley(player.devices, player.energy, store::kPlaceShip, volley);
  });
  ReportVolley(door, outcome, false);
  return true;
}

bool DestroyedInRetaliation(Game& g, bool targetDefenseless) {
  store::Store& store = g.store;
  // The load comes before the tests because the caller relies on a fresh record even when the
  // answer is false.
  store.LoadCurrentPlayer();
  if (targetDefenseless || !HasShip(store.player) || !equipment::IsDefenseless(store.player))
    return false;
  visit::Refuse(g.door, "Your ship is defenseless! The enemy destroys your ship in retaliation!");
  combat::ShipDestroyed(g, store.currentPlayer);
  g.quitRequested = true;
  return true;
}

void TargetGone(Game& g, const Volley& volley) {
  visit::Refuse(g.door, "Your target is no longer there!");
  g.store.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
    player.energy = equipment::AddComp(player.energy, volley.phasers);
    player.torpedoes = equipment::AddComp(player.torpedoes, volley.torpedoes);
  });
}

}  // namespace combat
