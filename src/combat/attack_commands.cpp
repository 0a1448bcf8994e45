// "A": attacking another ship in the sector, and raiding a ship left defenceless.
#include "combat/attack_commands.h"

#include "combat/combat_exchange.h"
#include "combat/return_fire.h"
#include "combat/ship_loss.h"
#include "doorkit/door.h"
#include "store/device_catalog.h"
#include "equipment/numbers.h"
#include "equipment/status_tests.h"
#include "news/news_log.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"

namespace combat {
namespace {

using store::Comp;

constexpr std::uint8_t kOfferColor = 3;

// The first player in the sector the attacker says "Y" to; 0 when none is taken, -1 when
// nobody else is here.
int ChooseVictim(Game& g) {
  store::Store& store = g.store;
  bool offered = false;
  for (int n = 1; n <= store::kPlayerCount; ++n) {
    if (n == store.currentPlayer || store.PlayerSector(n) != store.currentSector) continue;
    offered = true;
    if (visit::AskUpper(g.door, "Attack " + store.PlayerName(n) + " (Y/N) ? ", kOfferColor) == "Y")
      return n;
  }
  return offered ? 0 : -1;
}

// Moves a stock of the victim's into the attacker's, with its line.
bool Salvage(doorkit::Door& door, Comp& from, Comp& to, const char* what) {
  if (from == 0) return false;
  door.WriteLine("You salvaged " + equipment::FormatNumber(from) + what);
  to = store::RoundComp(static_cast<long double>(to) + static_cast<long double>(from));
  from = 0;
  return true;
}

void RaidShip(Game& g, int n) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  store::PlayerRecord victim;
  store.ReadPlayer(n, victim);
  news::LogNews(store, store.player, "raided " + AliasOf(victim) + "'s ship!");
  news::AddPlayerNews(store, n, AliasOf(store.player) + " raided your ship!");
  door.SetColor(visit::kRefusalColor);
  door.WriteLine("Raid sucessful!");
  door.WriteLine("");
  store.LoadCurrentPlayer();
  store.SetPlayerSector(n, 0);
  victim.shipFlags = static_cast<std::int16_t>(victim.shipFlags & ~1);
  bool salvaged = Salvage(door, victim.torpedoes, store.player.torpedoes, " photon torpedoes.");
  salvaged = Salvage(door, victim.energy, store.player.energy, " energy units.") || salvaged;
  salvaged = Salvage(door, victim.probes, store.player.probes, " probes.") || salvaged;
  if (!salvaged) door.WriteLine("You didn't salvage anything! What a bummer!");
  door.SetColor(door.config.defaultColor);
  store.SaveCurrentPlayer();
  store.WritePlayer(n, victim);
  combat::ShipDestroyed(g, n);
}

}  // namespace

void AttackCommand(Game& g) { AttackPlayer(g); }

void AttackPlayer(Game& g) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Waste Somebody>");
  door.WriteLine("");
  const int n = ChooseVictim(g);
  if (n < 0) visit::Refuse(door, "There isn't anyone to kill here.");
  if (n <= 0) return;

  store.LoadCurrentPlayer();
  if (!equipment::IsCrippled(store.player) && DefenselessShipDialog(g, n)) return;
  const Volley volley = SelectWeapons(g);
  if (volley.Empty()) return;

  store.LoadCurrentPlayer();
  store::PlayerRecord victim;
  store.ReadPlayer(n, victim);
  news::LogNews(store, store.player, "attacked " + AliasOf(victim) + "!");
  news::AddPlayerNews(store, n, AliasOf(store.player) + "attacked your ship!");
  ResolveVolley(g, victim.devices, victim.energy, store.currentPlayer, n, store::kPlaceShip,
                volley);
  store.WritePlayer(n, victim);
  store.SaveCurrentPlayer();

  store.ReadPlayer(n, victim);
  if (ReturnFire(g, victim.devices, store::kPlaceShip, victim.energy, victim.torpedoes, n,
                 "Enemy is retaliating!"))
    store.WritePlayer(n, victim);

  if (DestroyedInRetaliation(g, equipment::IsDefenseless(victim))) return;
  if (!equipment::IsCrippled(store.player)) DefenselessShipDialog(g, n);
}

bool DefenselessShipDialog(Game& g, int n) {
  store::Store& store = g.store;
  store::PlayerRecord victim;
  store.ReadPlayer(n, victim);
  if (!equipment::IsDefenseless(victim)) return false;
  g.door.WriteLine("");
  const std::string answer =
      visit::AskUpper(g.door, "Ship is defenseless. [R]aid, [D]estroy, or [L]eave ? ", kOfferColor);
  if (answer == "D") {
    combat::ShipDestroyed(g, n);
    visit::Refuse(g.door, "OK. He's wasted.");
  } else if (answer == "R") {
    RaidShip(g, n);
  }
  return true;
}

}  // namespace combat
