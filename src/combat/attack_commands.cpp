// "A": attacking another ship in the sector, and raiding a ship left defenceless.
#include "combat/attack_commands.h"

#include "combat/combat_exchange.h"
#include "combat/return_fire.h"
#include "doorkit/door.h"
#include "store/device_catalog.h"
#include "store/store.h"
#include "visit/dialogue.h"
#include "visit/game.h"
#include "visit/news_writers.h"
#include "visit/numbers.h"
#include "visit/sector_batch.h"
#include "visit/ship_loss.h"
#include "visit/status_tests.h"

namespace combat {
namespace {

using store::Comp;

constexpr std::uint8_t kOfferColor = 3;

// The first player in the sector the attacker says "Y" to; 0 when none is taken, -1 when
// nobody else is here.
int ChooseVictim(visit::Game& g) {
  store::Store& store = g.store;
  bool offered = false;
  for (int n = 0;;) {
    int next = 0;
    {
      // One look at the positions up to the next one here, and a new look after each
      // answer: the caller may take his time, the others move on.
      visit::PlayerSectorBatch batch(store);
      for (int k = n + 1; k <= store::kPlayerCount && next == 0; ++k)
        if (k != store.currentPlayer && store.PlayerSector(k) == store.currentSector) next = k;
    }
    if (next == 0) break;
    n = next;
    offered = true;
    if (visit::AskUpper(g.door, "Attack " + store.PlayerName(n) + " (Y/N) ? ", kOfferColor) == "Y")
      return n;
  }
  return offered ? 0 : -1;
}

// A stock of the victim's taken aboard, with its line.
bool Salvage(doorkit::Door& door, Comp taken, const char* what) {
  if (taken == 0) return false;
  door.WriteLine("You salvaged " + visit::FormatNumber(taken) + what);
  return true;
}

Comp Plus(Comp a, Comp b) {
  return store::RoundComp(static_cast<long double>(a) + static_cast<long double>(b));
}

// Player n as he is now, when he can still be reached here.
bool InSector(visit::Game& g, int n, const store::PlayerRecord& victim) {
  return HasShip(victim) && g.store.PlayerSector(n) == g.store.currentSector;
}

void RaidShip(visit::Game& g, int n) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  // The victim's node may have moved him, rebuilt his defences or lost him meanwhile.
  // What the victim loses and the raider gains are one unit.
  store::PlayerRecord loot;
  const bool raided = store.Unit([&] {
    const bool taken = store.UpdatePlayer(n, [&](store::PlayerRecord& victim) {
      if (!InSector(g, n, victim) || !visit::IsDefenseless(victim)) return false;
      loot = victim;
      victim.torpedoes = 0;
      victim.energy = 0;
      victim.probes = 0;
      return true;
    });
    if (taken) {
      store.UpdateCurrentPlayer([&](store::PlayerRecord& player) {
        player.torpedoes = Plus(player.torpedoes, loot.torpedoes);
        player.energy = Plus(player.energy, loot.energy);
        player.probes = Plus(player.probes, loot.probes);
      });
      news::LogNews(store, store.player, "raided " + AliasOf(loot) + "'s ship!");
      news::AddPlayerNews(store, n, AliasOf(store.player) + " raided your ship!");
    }
    return taken;
  });
  if (!raided) {
    visit::Refuse(door, "The ship is no longer there to raid!");
    return;
  }
  door.SetColor(visit::kRefusalColor);
  door.WriteLine("Raid sucessful!");
  door.WriteLine("");
  bool salvaged = Salvage(door, loot.torpedoes, " photon torpedoes.");
  salvaged = Salvage(door, loot.energy, " energy units.") || salvaged;
  salvaged = Salvage(door, loot.probes, " probes.") || salvaged;
  if (!salvaged) door.WriteLine("You didn't salvage anything! What a bummer!");
  door.SetColor(door.DefaultColor());
  visit::ShipDestroyed(g, n);
}

}  // namespace

void AttackCommand(visit::Game& g) { AttackPlayer(g); }

void AttackPlayer(visit::Game& g) {
  store::Store& store = g.store;
  doorkit::Door& door = g.door;
  visit::ShowHeading(door, "<Waste Somebody>");
  door.WriteLine("");
  const int n = ChooseVictim(g);
  if (n < 0) visit::Refuse(door, "There isn't anyone to kill here.");
  if (n <= 0) return;

  store.LoadCurrentPlayer();
  if (!visit::IsCrippled(store.player) && DefenselessShipDialog(g, n)) return;
  Volley volley = SelectWeapons(g);
  if (volley.Empty()) return;

  Exchange exchange;
  store::PlayerRecord victim;
  if (!exchange.Strike(
          g, volley, store::kPlaceShip,
          [&](const auto& change) { return store.UpdatePlayer(n, change); },
          [&](const store::PlayerRecord& rec) { return InSector(g, n, rec); }, victim, [&] {
            news::LogNews(store, store.player, "attacked " + AliasOf(victim) + "!");
            news::AddPlayerNews(store, n, AliasOf(store.player) + "attacked your ship!");
          }))
    return;
  exchange.Show(g, "Enemy is retaliating!");

  if (DestroyedInRetaliation(g, visit::IsDefenseless(victim))) return;
  if (!visit::IsCrippled(store.player)) DefenselessShipDialog(g, n);
}

bool DefenselessShipDialog(visit::Game& g, int n) {
  store::Store& store = g.store;
  store::PlayerRecord victim;
  store.ReadPlayer(n, victim);
  if (!visit::IsDefenseless(victim)) return false;
  g.door.WriteLine("");
  const std::string answer =
      visit::AskUpper(g.door, "Ship is defenseless. [R]aid, [D]estroy, or [L]eave ? ", kOfferColor);
  if (answer == "D") {
    store.ReadPlayer(n, victim);
    if (!InSector(g, n, victim)) {
      visit::Refuse(g.door, "The ship is no longer there!");
      return true;
    }
    visit::ShipDestroyed(g, n);
    visit::Refuse(g.door, "OK. He's wasted.");
  } else if (answer == "R") {
    RaidShip(g, n);
  }
  return true;
}

}  // namespace combat
