// The target's return fire, and the loss of a ship that cannot defend itself any more.
#include "combat/return_fire.h"

#include <algorithm>

#include "combat/combat_exchange.h"
#include "combat/ship_loss.h"
#include "doorkit/door.h"
#include "doorkit/text_helpers.h"
#include "store/device_catalog.h"
#include "equipment/ship_stats.h"
#include "equipment/status_tests.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace combat {

constexpr std::uint8_t kRetaliationColor = 7;

std::string AliasOf(const store::PlayerRecord& rec) { return doorkit::ProperName(rec.alias.str()); }

bool ReturnFire(Game& g, std::span<const store::DeviceSlot> slots, int place, store::Comp& energy,
                store::Comp& torpedoes, int attacker, std::string_view heading) {
  Volley volley;
  volley.phasers =
      std::min(equipment::DeviceCapability(slots, equipment::kCodeBlast, place), energy);
  volley.torpedoes =
      std::min(equipment::DeviceCapability(slots, equipment::kCodeTorpedoCapacity, place), torpedoes);
  if (volley.phasers == 0 && volley.torpedoes == 0) return false;
  energy -= volley.phasers;
  torpedoes -= volley.torpedoes;
  doorkit::Door& door = g.door;
  door.WriteLine("");
  door.SetColor(kRetaliationColor);
  door.WriteLine(heading);
  door.SetColor(door.config.defaultColor);
  door.WriteLine("");
  store::Store& store = g.store;
  store.LoadCurrentPlayer();
  ResolveVolley(g, store.player.devices, store.player.energy, attacker, store.currentPlayer,
                store::kPlaceShip, volley);
  store.SaveCurrentPlayer();
  return true;
}

bool DestroyedInRetaliation(Game& g, bool targetDefenseless) {
  store::Store& store = g.store;
  store.LoadCurrentPlayer();
  if (targetDefenseless || !equipment::IsDefenseless(store.player)) return false;
  visit::Refuse(g.door, "Your ship is defenseless! The enemy destroys your ship in retaliation!");
  combat::ShipDestroyed(g, store.currentPlayer);
  g.quitRequested = true;
  return true;
}

}  // namespace combat
